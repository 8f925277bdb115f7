/*
 * Builds a scene in one go, from a file or from a document already parsed; only Load fills in the
 * scene's `file`.
 */
#include "engine/core/SceneLoader.h"

#include <limits>

#include "engine/core/SceneBuild.h"
#include "engine/core/SceneDocuments.h"

namespace engine {

std::unique_ptr<Scene> SceneLoader::Load(const std::filesystem::path& file) {
    // The temporary document lives until this statement ends, and Parse has finished building by
    // then.
    auto scene = Parse(SceneDocuments::Read(file), file.string());
    scene->file = file.string();
    return scene;
}

std::unique_ptr<Scene> SceneLoader::Parse(const nlohmann::json& document, const std::string& fileName) {
    SceneBuild build(registry_, document, fileName);
    build.Continue(std::numeric_limits<size_t>::max());
    return build.TakeScene();
}

}  // namespace engine
