/*
 * Casts rays against mesh triangles in the object's local space, and keeps the list of colliders
 * that take part in such casts. Enabling adds a collider to that list once; disabling, `OnDestroy`
 * and the destructor each take it out, so removal may run on one already gone. A cast tests the
 * triangles one by one and keeps the nearest hit.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/MeshFilter.h"

namespace engine {
namespace {

std::vector<MeshCollider*>& Registry() {
    static std::vector<MeshCollider*> colliders;
    return colliders;
}

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct TriangleHit {
    float t, u, v;
};

// Moeller-Trumbore: the ray parameter t and the barycentric weights of corners b and c.
bool IntersectTriangle(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c, TriangleHit& out) {
    constexpr float kEpsilon = 1e-9f;
    Vec3 edge1 = b - a, edge2 = c - a;
    Vec3 p = Cross(direction, edge2);
    float det = Dot(edge1, p);
    // Near zero, the ray runs parallel to the triangle or the triangle has no area; testing the
    // absolute value lets either side be hit.
    if (std::fabs(det) < kEpsilon) return false;
    float inv = 1.0f / det;
    Vec3 s = origin - a;
    float u = Dot(s, p) * inv;
    if (u < 0 || u > 1) return false;
    Vec3 q = Cross(s, edge1);
    float v = Dot(direction, q) * inv;
    if (v < 0 || u + v > 1) return false;
    out = {Dot(edge2, q) * inv, u, v};
    return out.t >= 0;
}

}  // namespace

void MeshCollider::Awake() {
    if (sharedMesh) return;
    if (auto* filter = GetComponent<MeshFilter>()) sharedMesh = filter->sharedMesh;
}

void MeshCollider::OnEnable() {
    auto& colliders = Registry();
    if (std::find(colliders.begin(), colliders.end(), this) == colliders.end()) colliders.push_back(this);
}

void MeshCollider::OnDisable() { Unregister(); }
void MeshCollider::OnDestroy() { Unregister(); }

void MeshCollider::Unregister() { std::erase(Registry(), this); }

const std::vector<MeshCollider*>& MeshCollider::Active() { return Registry(); }

bool MeshCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!sharedMesh || !sharedMesh->IsValid()) return false;
    const Transform& t = transform();
    Vec3 origin = t.InverseTransformPoint(ray.origin);
    // Not normalised, so t means the same in local and world space: under a scale of 2, a world
    // direction of length 1 becomes 0.5 long, and t = 3 still gives the world point
    // `ray.GetPoint(3)`.
    Vec3 direction = t.InverseTransformPoint(ray.origin + ray.direction) - origin;
    const Mesh& mesh = *sharedMesh;
    bool found = false;
    TriangleHit best{maxDistance, 0, 0};
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        int ia = mesh.triangles[i], ib = mesh.triangles[i + 1], ic = mesh.triangles[i + 2];
        TriangleHit candidate;
        if (!IntersectTriangle(origin, direction, mesh.vertices[ia], mesh.vertices[ib], mesh.vertices[ic], candidate))
            continue;
        // `best.t` starts at `maxDistance`, so this one test both applies the limit and keeps the
        // nearest; on a tie the later triangle wins.
        if (candidate.t > best.t) continue;
        best = candidate;
        found = true;
        float w = 1 - candidate.u - candidate.v;
        hit.textureCoord = mesh.uv[ia] * w + mesh.uv[ib] * candidate.u + mesh.uv[ic] * candidate.v;
    }
    if (!found) return false;
    hit.collider = const_cast<MeshCollider*>(this);
    hit.distance = best.t;
    hit.point = ray.GetPoint(best.t);
    return true;
}

}  // namespace engine
