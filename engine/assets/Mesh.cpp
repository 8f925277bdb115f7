/*
 * Makes quads and computes vertex normals, with IsValid guarding the index lookups.
 */
#include "engine/assets/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

}  // namespace

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    float w = width / 2, h = height / 2;
    mesh->vertices = {{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}};
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->tangents.assign(4, Tangent{1, 0, 0, -1});
    mesh->RecalculateNormals();
    return mesh;
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    triangles.clear();
    normals.clear();
    tangents.clear();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3{0, 0, 0});
    // An invalid mesh keeps zero normals, one per vertex, and no index is followed.
    if (!IsValid()) return;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        Vec3 a = vertices[triangles[t]], b = vertices[triangles[t + 1]], c = vertices[triangles[t + 2]];
        // Left unnormalised, so larger triangles weigh more in the sum. For a 2 by 2 quad the
        // first triangle gives (0, 0, -4), which ends up as (0, 0, -1).
        Vec3 n = Cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k) normals[triangles[t + k]] += n;
    }
    for (Vec3& n : normals) {
        float length = n.Length();
        // Vertices no triangle uses, or only flat ones, have length 0 and stay zero instead of
        // being divided by it.
        if (length > 0) n = n / length;
    }
}

bool Mesh::IsValid() const {
    if (uv.size() != vertices.size() || triangles.size() % 3 != 0) return false;
    return std::all_of(triangles.begin(), triangles.end(),
                       [&](int i) { return i >= 0 && static_cast<size_t>(i) < vertices.size(); });
}

}  // namespace engine
