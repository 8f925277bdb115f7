/*
 * Converts field values between JSON and C++: Read checks the JSON's kind, reports a mismatch
 * through LoadContext::Fail and otherwise stores the value, while Dump goes the other way. The
 * field's type selects the specialization, and composite ones recurse: a vector uses its element's
 * codec, a record its own field list. References differ, because Read only queues their lookup
 * with Defer, so the value read into must stay at its address until the deferred work has run. The
 * Read functions count on Fail not returning: the lines after a failed check use the value as if
 * the check had passed.
 */
#pragma once
#include <array>
#include <concepts>
#include <utility>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Object.h"
#include "engine/base/Vec3.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"

namespace engine {

class Component;
// Declared but not defined here, because FieldTable.h itself includes this header.
template <class T>
class FieldTable;

// Names for the values of an enumeration in scene files; specialize with
// `static constexpr std::array names{"A", "B"}` to allow names besides plain numbers.
template <class E>
struct EnumNames;

// False while EnumNames<E> is only declared, which leaves such an enumeration with plain numbers.
// A specialization must be visible before the first use of E's codec, or the names are not picked
// up.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

// A record or component that lists its fields with `static void Reflect(FieldTable<T>&)`.
template <class T>
concept Reflected = requires(FieldTable<T>& table) { T::Reflect(table); };

// How one kind of value is read from a scene file and written back for dumps.
// Resource types (sprites, clips...) add their own specialization.
template <class V, class Enable = void>
struct FieldCodec;

namespace detail {
inline const char* KindName(const nlohmann::json& j) { return j.type_name(); }
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(bool& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail(std::string("expected true or false, got ") + detail::KindName(j));
        v = j.get<bool>();
    }
    static nlohmann::json Dump(const bool& v) { return v; }
};

// bool is kept out because it counts as an integral type and would otherwise match here too. A
// number written as 3.0 is refused, since JSON parsing makes it a float.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static void Read(V& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.Fail(std::string("expected a whole number, got ") + detail::KindName(j));
        // The two JSON integer kinds are tested apart: 18446744073709551615 read as long long
        // would turn into -1 and pass for a signed V. For an 8-bit unsigned V, 255 fits, while 256
        // and -1 fail before get<V> could wrap them.
        const bool fits = j.is_number_unsigned() ? std::in_range<V>(j.get<unsigned long long>())
                                                 : std::in_range<V>(j.get<long long>());
        if (!fits) ctx.Fail("the number " + j.dump() + " is out of range");
        v = j.get<V>();
    }
    static nlohmann::json Dump(const V& v) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Read(V& v, const nlohmann::json& j, LoadContext& ctx) {
        // Whole numbers pass as well, so a scene may write 1 for 1.0.
        if (!j.is_number()) ctx.Fail(std::string("expected a number, got ") + detail::KindName(j));
        v = j.get<V>();
    }
    static nlohmann::json Dump(const V& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail(std::string("expected a string, got ") + detail::KindName(j));
        v = j.get<std::string>();
    }
    static nlohmann::json Dump(const std::string& v) { return v; }
};

// A name's position in `names` is the enumerator's value, so the array must follow the values from
// 0 without gaps. With names {"A", "B"}, both "B" and 1 read as value 1, and 2 fails. Without
// names, integers are cast with no check against the enumerators.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_number_integer()) {
            if constexpr (NamedEnum<E>) {
                if (!std::in_range<size_t>(j.get<long long>()) || j.get<size_t>() >= EnumNames<E>::names.size())
                    ctx.Fail("unknown value " + j.dump());
            }
            v = static_cast<E>(j.get<int>());
            return;
        }
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                const auto& names = EnumNames<E>::names;
                for (size_t i = 0; i < names.size(); ++i)
                    if (j.get<std::string>() == names[i]) {
                        v = static_cast<E>(i);
                        return;
                    }
                ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
            }
        }
        // Reached by JSON that is neither an integer nor a string, and by strings when the
        // enumeration has no names.
        ctx.Fail(std::string("expected an enumeration value, got ") + detail::KindName(j));
    }
    static nlohmann::json Dump(const E& v) {
        if constexpr (NamedEnum<E>) {
            const auto& names = EnumNames<E>::names;
            // A negative value becomes a huge index here, so it misses the names and is dumped as
            // a number, like other values beyond the array.
            auto i = static_cast<size_t>(v);
            if (i < names.size()) return std::string(names[i]);
        }
        return static_cast<int>(v);
    }
};

namespace detail {
// Accepts between `minimum` and N numbers; `what` describes the expected form in the failure text.
// Elements left out stay 0, so [1, 2] read with N = 3 gives {1, 2, 0}. The upper limit also keeps
// the loop inside the fixed-size array.
template <size_t N>
std::array<float, N> ReadFloats(const nlohmann::json& j, LoadContext& ctx, size_t minimum, const char* what) {
    if (!j.is_array() || j.size() < minimum || j.size() > N)
        ctx.Fail(std::string("expected ") + what + ", got " + j.dump());
    std::array<float, N> values{};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.Fail(std::string("expected ") + what + ", got " + j.dump());
        values[i] = j[i].get<float>();
    }
    return values;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static void Read(Vec2& v, const nlohmann::json& j, LoadContext& ctx) {
        auto f = detail::ReadFloats<2>(j, ctx, 2, "[x, y]");
        v = {f[0], f[1]};
    }
    static nlohmann::json Dump(const Vec2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static void Read(Vec3& v, const nlohmann::json& j, LoadContext& ctx) {
        auto f = detail::ReadFloats<3>(j, ctx, 2, "[x, y] or [x, y, z]");
        v = {f[0], f[1], f[2]};
    }
    static nlohmann::json Dump(const Vec3& v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> {
    static void Read(Color& v, const nlohmann::json& j, LoadContext& ctx) {
        auto f = detail::ReadFloats<4>(j, ctx, 3, "[r, g, b] or [r, g, b, a] with channels from 0 to 1");
        // A missing alpha means opaque, so the 0 that ReadFloats fills in cannot be used: [1, 0,
        // 0] becomes {1, 0, 0, 1}.
        v = {f[0], f[1], f[2], j.size() == 4 ? f[3] : 1.0f};
    }
    static nlohmann::json Dump(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(std::vector<V>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail(std::string("expected an array, got ") + detail::KindName(j));
        // Clearing first makes resize build fresh elements, so nothing of the old contents shows
        // through where a record's JSON leaves a field out.
        v.clear();
        v.resize(j.size());  // sized once: deferred references point into the elements
        for (size_t i = 0; i < j.size(); ++i) {
            // Marks the element being read, such as "[2]", for as long as its codec runs.
            const LoadContext::Place place(ctx, "[", std::to_string(i), "]");
            FieldCodec<V>::Read(v[i], j[i], ctx);
        }
    }
    static nlohmann::json Dump(const std::vector<V>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const V& e : v) out.push_back(FieldCodec<V>::Dump(e));
        return out;
    }
};

// A reference to an object, or to a component on it, written as the object's path.
template <class T>
    requires std::same_as<T, GameObject> || std::derived_from<T, Component>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail(std::string("expected an object path, got ") + detail::KindName(j));
        // The target may not have been built yet, so the lookup waits. The path is copied into the
        // closure, but `v` is captured by reference and keeps its former value until then.
        ctx.Defer([&v, path = j.get<std::string>()](LoadContext& c) {
            GameObject* object = c.FindObject(path);
            if (!object) c.Fail("no object at path \"" + path + "\"");
            if constexpr (std::same_as<T, GameObject>) {
                v = object;
            } else {
                // Takes the first matching component, so a reference cannot single out a second
                // one of the same type on that object.
                T* component = object->GetComponent<T>();
                if (!component) c.Fail("object \"" + path + "\" has no component of the referenced type");
                v = component;
            }
        });
    }
    static nlohmann::json Dump(const Ref<T>& v) {
        // An empty reference is dumped as null, which Read turns back into an empty one. For a
        // component only its object's path is written, as T already tells which component to look
        // up.
        T* target = v.get();
        if (!target) return nullptr;
        if constexpr (std::same_as<T, GameObject>)
            return target->Path();
        else
            return target->gameObject().Path();
    }
};

// A record with its own field list, written as a JSON object.
template <Reflected R>
    requires(!std::derived_from<R, Component>)
struct FieldCodec<R> {
    // Both bodies are in FieldTable.h, where FieldTable is complete; code that reads or dumps
    // records needs that header.
    static void Read(R& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Dump(const R& v);
};

}  // namespace engine
