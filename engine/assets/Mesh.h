#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace engine {

// Triangles in the object's local space with a texture coordinate per vertex.
class Mesh {
public:
    using Tangent = std::array<float, 4>;

    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<Vec3> normals;
    std::vector<Tangent> tangents;

    // A quad of the given size centred on the origin in the xy plane, texture (0, 0) at the
    // bottom-left, facing the camera (normal (0, 0, -1)).
    static std::shared_ptr<Mesh> Quad(float width, float height);

    void Clear();
    // Vertex normals as the normalised sum of the normals of the triangles that use the vertex.
    void RecalculateNormals();
    // False when an index points past the vertices or the texture coordinates are missing.
    bool IsValid() const;
};

}  // namespace engine
