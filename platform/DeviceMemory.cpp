/*
 * Keeps one process-wide memory size in megabytes, which starts at 4096, can be replaced, and goes
 * back to 4096 when the process reset runs.
 */
#include "platform/DeviceMemory.h"

#include "engine/base/ProcessReset.h"

namespace platform {
namespace {
int megabytes = DeviceMemory::kDesktopMegabytes;
const engine::ProcessReset reset([] { megabytes = DeviceMemory::kDesktopMegabytes; });
}  // namespace

int DeviceMemory::SystemMemorySize() { return megabytes; }
void DeviceMemory::SetSystemMemorySize(int value) { megabytes = value; }

}  // namespace platform
