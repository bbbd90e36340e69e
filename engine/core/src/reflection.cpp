/*
 * Lets the engine reach types, fields and operations by name and move field values between JSON
 * and C++. The registry leads to a TypeInfo, which finds its fields and operations. The codecs'
 * read functions set their target only after the JSON has passed their checks, so a failed read
 * leaves the old value in place. Operation arguments take another way: they travel as a Value,
 * from which ArgTraits takes the wanted type, converting where it can and falling back to a
 * default without an error.
 */
#include "engine/core/reflection.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/base/json_text.h"
#include "engine/base/log.h"
#include "engine/core/world.h"

namespace engine {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "nothing";
        case ArgKind::Int:
            return "a whole number";
        case ArgKind::Float:
            return "a number";
        case ArgKind::Bool:
            return "true or false";
        case ArgKind::String:
            return "a text";
        case ArgKind::Object:
            return "an object";
    }
    return "?";
}

const FieldInfo* TypeInfo::field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

// The result points into the type's own list, and delayed calls hold on to it until they run, so
// the list must not change once operations are in use.
const OperationInfo* TypeInfo::operation(std::string_view name) const {
    for (const auto& o : operations_)
        if (o.name == name) return &o;
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    // A local static is built on first use, so the registry can be reached even while other
    // statics are still being set up.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

void TypeRegistry::add(const TypeInfo& type) {
    // Only the address is kept, so the TypeInfo must live as long as the registry is used. A
    // second type of the same name replaces the first.
    types_[type.name()] = &type;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, t] : types_)
        out.push_back(t);
    return out;
}

// ---- Operation arguments --------------------------------------------------------------------

namespace detail {
// Takes neighbouring kinds as well: a float loses its fraction, so 2.9 gives 2 and -2.9 gives -2,
// and true gives 1. Anything else, an empty Value included, gives 0.
int ArgTraits<int>::get(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
}
float ArgTraits<float>::get(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0;
}
// Any int but 0 counts as true. Other kinds, floats among them, give false.
bool ArgTraits<bool>::get(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    return false;
}
std::string ArgTraits<std::string>::get(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}
// Null also comes back when the object has been destroyed since the Value was made.
GameObject* ArgTraits<GameObject*>::get(const Value& v) {
    if (auto* o = std::get_if<ObjectRef>(&v)) return o->get();
    return nullptr;
}
}  // namespace detail

std::string describe(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return fmt::format("{}", f); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const ObjectRef& o) const { return o ? o->path() : "null"; }
    };
    return std::visit(Visitor{}, value);
}

// ---- Core codecs ----------------------------------------------------------------------------

bool FieldCodec<int>::read(int& v, const Json& j, FieldReader& r) {
    if (j.is_number_integer()) {
        // Above the signed 64-bit range a whole number is only readable unsigned.
        bool huge = j.is_number_unsigned() && j.get<std::uint64_t>() > INT32_MAX;
        // Values too large for int must be singled out before the signed read:
        // 18446744073709551615 would come out as -1 there and pass the range test below.
        auto x = huge ? 0 : j.get<long long>();
        if (huge || x < INT32_MIN || x > INT32_MAX) {
            r.error("whole number out of range");
            return false;
        }
        v = static_cast<int>(x);
        return true;
    }
    r.error("expected a whole number, found " + quoteJson(j));
    return false;
}

namespace {
// A number a float holds: a double beyond its range would become infinity (or worse, for the
// conversion is undefined there).
bool fitsFloat(const Json& j) {
    double d = j.get<double>();
    return std::isfinite(d) && std::fabs(d) <= FLT_MAX;
}
}  // namespace

bool FieldCodec<float>::read(float& v, const Json& j, FieldReader& r) {
    if (!j.is_number()) {
        r.error("expected a number, found " + quoteJson(j));
        return false;
    }
    if (!fitsFloat(j)) {
        r.error("number out of range: " + quoteJson(j));
        return false;
    }
    v = j.get<float>();
    return true;
}

bool FieldCodec<double>::read(double& v, const Json& j, FieldReader& r) {
    if (!j.is_number()) {
        r.error("expected a number, found " + quoteJson(j));
        return false;
    }
    v = j.get<double>();
    return true;
}

bool FieldCodec<bool>::read(bool& v, const Json& j, FieldReader& r) {
    if (!j.is_boolean()) {
        r.error("expected true or false, found " + quoteJson(j));
        return false;
    }
    v = j.get<bool>();
    return true;
}

bool FieldCodec<std::string>::read(std::string& v, const Json& j, FieldReader& r) {
    if (!j.is_string()) {
        r.error("expected a text, found " + quoteJson(j));
        return false;
    }
    v = j.get<std::string>();
    return true;
}

namespace {
// Needs room for n floats in out and accepts exactly n numbers. A bad element leaves the ones
// before it already written, so the callers read into a local array and build their value only on
// success.
bool readNumbers(const Json& j, float* out, std::size_t n, FieldReader& r, const char* what) {
    if (!j.is_array() || j.size() != n) {
        r.error(
            fmt::format("expected {} as an array of {} numbers, found {}", what, n, quoteJson(j)));
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number() || !fitsFloat(j[i])) {
            r.error(fmt::format("expected {} as numbers, found {}", what, quoteJson(j)));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

bool FieldCodec<Vec2>::read(Vec2& v, const Json& j, FieldReader& r) {
    float a[2];
    if (!readNumbers(j, a, 2, r, "a 2D vector")) return false;
    v = {a[0], a[1]};
    return true;
}

bool FieldCodec<Vec3>::read(Vec3& v, const Json& j, FieldReader& r) {
    float a[3];
    if (!readNumbers(j, a, 3, r, "a vector")) return false;
    v = {a[0], a[1], a[2]};
    return true;
}

// In JSON a rotation is three Euler angles in degrees, not the four parts of a quaternion. Several
// sets of angles describe the same rotation, so write() may give other numbers than were read.
bool FieldCodec<Quat>::read(Quat& v, const Json& j, FieldReader& r) {
    float a[3];
    if (!readNumbers(j, a, 3, r, "a rotation in degrees")) return false;
    v = Quat::euler({a[0], a[1], a[2]});
    return true;
}

Json FieldCodec<Quat>::write(Quat v) {
    Vec3 e = v.eulerDegrees();
    return Json::array({e.x, e.y, e.z});
}

// Sets out only on success and reports nothing, which leaves the wording of the error to the
// caller.
bool parseColor(const Json& j, Color& out) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Seven characters are the '#' and three pairs of digits; nine add a pair for alpha, which
        // is otherwise 255.
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        unsigned v[4] = {0, 0, 0, 255};
        // The bound comes down to i < size / 2, so 7 gives three pairs and 9 gives four. Pair i
        // starts at 1 + 2i, past the '#': "#ff8000" is read at 1, 3 and 5 as 255, 128 and 0.
        for (std::size_t i = 0; i + 1 < s.size() / 2 + 1 && i < 4; ++i) {
            std::size_t at = 1 + i * 2;
            if (at + 2 > s.size()) break;
            if (std::sscanf(s.substr(at, 2).c_str(), "%2x", &v[i]) != 1) return false;
        }
        out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }
    // Array parts are taken as they stand, neither divided by 255 nor clamped, so 1 is full
    // strength and larger values pass. With three parts alpha stays 1.
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number() || !fitsFloat(j[i])) return false;
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

bool FieldCodec<Color>::read(Color& v, const Json& j, FieldReader& r) {
    if (parseColor(j, v)) return true;
    r.error("expected a colour (\"#rrggbb\" or [r, g, b, a]), found " + quoteJson(j));
    return false;
}

// Always writes the array form, so a colour read as "#ff0000" goes out as [1, 0, 0, 1].
Json FieldCodec<Color>::write(Color v) {
    return Json::array({v.r, v.g, v.b, v.a});
}

bool FieldCodec<ObjectRef>::read(ObjectRef& v, const Json& j, FieldReader& r) {
    // Null is a valid value that clears the reference, whereas an object that cannot be resolved
    // makes the read fail.
    if (j.is_null()) {
        v = ObjectRef();
        return true;
    }
    GameObject* o = r.resolveObject(j);
    if (!o) return false;
    v = ObjectRef(o);
    return true;
}

Json FieldCodec<ObjectRef>::write(const ObjectRef& v) {
    return v ? Json(v->path()) : Json(nullptr);
}

void FieldCodec<ObjectRef>::references(const ObjectRef& v, std::vector<Object*>& out) {
    // This can be null, for an empty reference or one whose object is gone, so users of the list
    // must allow for it.
    out.push_back(v.get());
}

ObjectRef::ObjectRef(GameObject* object) : handle_(object ? object->handle() : Handle{}) {}

GameObject* ObjectRef::get() const {
    // The table holds plain Objects, and the unchecked cast rests on handle_ having been taken
    // from a GameObject, as in the constructor above. Looking the handle up on each use is what
    // turns a destroyed object into null.
    return static_cast<GameObject*>(objectTable().get(handle_));
}

}  // namespace engine
