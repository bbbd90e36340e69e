// Reflection: each behaviour type states its editor fields (with their defaults, which are the
// C++ member initialisers) and its wirable operations once, in a static describe() function:
//
//     static void describe(engine::TypeBuilder<GoatMainmenu>& t) {
//         t.field("All_Prices", &GoatMainmenu::All_Prices).atLeast(4);
//         t.staticField("Num_Container", &GoatMainmenu::Num_Container);
//         t.operation("Mode", &GoatMainmenu::Mode);
//     }
//
// The content loader fills fields through this table, wiring calls operations by name, and the
// scenario runner reads fields back. Field values travel as JSON; FieldCodec<T> converts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/math.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"
#include "engine/core/world.h"

namespace engine {

using Json = nlohmann::json;

// What a field codec may ask of the loader: resolve references and report bad values. The
// loader knows the file, object path, component and field, and adds them to every message.
class FieldReader {
  public:
    virtual ~FieldReader() = default;
    virtual GameObject* resolveObject(const Json& value) = 0;
    virtual void error(std::string message) = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // static bool read(T&, const Json&, FieldReader&); static Json write(const T&);
                    // optional: static void references(const T&, std::vector<Object*>&);

enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* argKindName(ArgKind kind);

struct FieldInfo {
    std::string name;
    bool isStatic = false;
    std::size_t minCount = 0;  // arrays: fewer entries than this is a content error
    std::function<bool(Behaviour*, const Json&, FieldReader&)> read;
    std::function<Json(const Behaviour*)> write;
    std::function<void(const Behaviour*, std::vector<Object*>&)> references;
    std::function<std::size_t(const Behaviour*)> count;  // arrays only

    FieldInfo& atLeast(std::size_t n) {
        minCount = n;
        return *this;
    }
    // A single field (a reference, say) that content must give.
    FieldInfo& required() { return atLeast(1); }
};

struct OperationInfo {
    std::string name;
    // Every parameter, in order. A wired call passes one value at most, so content may wire
    // only operations of none or one; a scenario's call passes them all.
    std::vector<ArgKind> params;
    ArgKind arg = ArgKind::None;  // the parameter of a one-parameter operation, else None
    // Calls with the first value; parameters without a value get their type's default.
    std::function<void(Behaviour&, const Value&)> invoke;
    std::function<void(Behaviour&, const std::vector<Value>&)> invokeWith;
    // Checks a wired argument as the codec of the parameter's type reads a field (a scene name
    // must name a scene); empty when the type has no codec.
    std::function<bool(const Json&, FieldReader&)> checkArgument;
};

enum HookFlag : unsigned { kHookFrame = 1, kHookAfterFrame = 2, kHookPhysicsStep = 4 };

class TypeInfo {
  public:
    template <class T>
    static const TypeInfo& of();

    const std::string& name() const { return name_; }
    bool creatable() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Behaviour> create() const { return factory_(); }
    unsigned hooks() const { return hooks_; }
    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }

  private:
    template <class T>
    friend class TypeBuilder;
    std::string name_;
    std::function<std::unique_ptr<Behaviour>()> factory_;
    unsigned hooks_ = 0;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

// Every type that has been described, by name, for the content loader.
class TypeRegistry {
  public:
    static TypeRegistry& global();
    const TypeInfo* find(std::string_view name) const;
    void add(const TypeInfo& type);
    std::vector<const TypeInfo*> all() const;

  private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

template <class T>
class TypeBuilder;

namespace detail {
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<void> {
    static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int get(const Value& v);
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const Value& v);
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool get(const Value& v);
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string get(const Value& v);
};
template <>
struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* get(const Value& v);
};
template <class A>
using ArgOf = std::conditional_t<std::is_same_v<std::decay_t<A>, std::string_view>, std::string,
                                 std::decay_t<A>>;

template <class T>
concept Describable = requires(TypeBuilder<T>& b) {
    T::describe(b);
};
}  // namespace detail

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // `C` is T or one of its bases (fields declared on a shared base class).
    template <class M, class C>
    requires std::is_base_of_v<C, T> FieldInfo& field(std::string name, M C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Behaviour* b, const Json& j, FieldReader& r) {
            return FieldCodec<M>::read(static_cast<T*>(b)->*member, j, r);
        };
        f.write = [member](const Behaviour* b) {
            return FieldCodec<M>::write(static_cast<const T*>(b)->*member);
        };
        if constexpr (requires(const M& m, std::vector<Object*>& out) {
                          FieldCodec<M>::references(m, out);
                      }) {
            f.references = [member](const Behaviour* b, std::vector<Object*>& out) {
                FieldCodec<M>::references(static_cast<const T*>(b)->*member, out);
            };
        }
        if constexpr (requires(const M& m) { m.size(); } && !std::is_same_v<M, std::string>) {
            f.count = [member](const Behaviour* b) {
                return (static_cast<const T*>(b)->*member).size();
            };
        }
        return add(std::move(f));
    }

    template <class M>
    FieldInfo& staticField(std::string name, M* variable) {
        FieldInfo f;
        f.name = std::move(name);
        f.isStatic = true;
        f.read = [variable](Behaviour*, const Json& j, FieldReader& r) {
            return FieldCodec<M>::read(*variable, j, r);
        };
        f.write = [variable](const Behaviour*) { return FieldCodec<M>::write(*variable); };
        if constexpr (requires(const M& m, std::vector<Object*>& out) {
                          FieldCodec<M>::references(m, out);
                      }) {
            f.references = [variable](const Behaviour*, std::vector<Object*>& out) {
                FieldCodec<M>::references(*variable, out);
            };
        }
        return add(std::move(f));
    }

    template <class C, class R, class... A>
    requires std::is_base_of_v<C, T>
    void operation(std::string name, R (C::*fn)(A...)) {
        OperationInfo op;
        op.name = std::move(name);
        op.params = {detail::ArgTraits<detail::ArgOf<A>>::kind...};
        if (op.params.size() == 1) op.arg = op.params[0];
        op.invokeWith = [fn](Behaviour& b, const std::vector<Value>& values) {
            T& self = static_cast<T&>(b);
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                (self.*fn)(detail::ArgTraits<detail::ArgOf<A>>::get(
                    I < values.size() ? values[I] : Value{})...);
            }
            (std::index_sequence_for<A...>{});
        };
        // The one-value call goes straight to the function: no list of values to allocate.
        op.invoke = [fn](Behaviour& b, const Value& v) {
            T& self = static_cast<T&>(b);
            const Value none;
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                (self.*fn)(detail::ArgTraits<detail::ArgOf<A>>::get(I == 0 ? v : none)...);
            }
            (std::index_sequence_for<A...>{});
        };
        if constexpr (sizeof...(A) == 1) {
            using Arg = detail::ArgOf<std::tuple_element_t<0, std::tuple<A...>>>;
            if constexpr (requires(Arg & a, const Json& j, FieldReader& r) {
                              FieldCodec<Arg>::read(a, j, r);
                          }) {
                op.checkArgument = [](const Json& j, FieldReader& r) {
                    Arg scratch{};
                    return FieldCodec<Arg>::read(scratch, j, r);
                };
            }
        }
        addOperation(std::move(op));
    }

    // Takes over the fields and operations of a described base type.
    template <class Base>
    void inherit() {
        const TypeInfo& base = TypeInfo::of<Base>();
        for (const auto& f : base.fields())
            info_.fields_.push_back(f);
        for (const auto& o : base.operations())
            info_.operations_.push_back(o);
    }

  private:
    FieldInfo& add(FieldInfo f) {
        for (auto& existing : info_.fields_)
            if (existing.name == f.name) return existing = std::move(f);
        info_.fields_.push_back(std::move(f));
        return info_.fields_.back();
    }
    void addOperation(OperationInfo op) {
        for (auto& existing : info_.operations_)
            if (existing.name == op.name) {
                existing = std::move(op);
                return;
            }
        info_.operations_.push_back(std::move(op));
    }
    TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeInfo::of() {
    static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours are reflected");
    static const TypeInfo& info = []() -> const TypeInfo& {
        static TypeInfo t;
        t.name_ = std::string(T::typeName());
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.factory_ = [] { return std::unique_ptr<Behaviour>(new T()); };
        if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Behaviour::*)()>)
            t.hooks_ |= kHookFrame;
        if constexpr (!std::is_same_v<decltype(&T::onAfterFrame), void (Behaviour::*)()>)
            t.hooks_ |= kHookAfterFrame;
        if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Behaviour::*)()>)
            t.hooks_ |= kHookPhysicsStep;
        if constexpr (detail::Describable<T>) {
            TypeBuilder<T> builder(t);
            T::describe(builder);
        }
        TypeRegistry::global().add(t);
        return t;
    }();
    return info;
}

// ---- Codecs of the core field types ----------------------------------------------------------

template <>
struct FieldCodec<int> {
    static bool read(int& v, const Json& j, FieldReader& r);
    static Json write(int v) { return v; }
};
template <>
struct FieldCodec<float> {
    static bool read(float& v, const Json& j, FieldReader& r);
    static Json write(float v) { return v; }
};
template <>
struct FieldCodec<double> {
    static bool read(double& v, const Json& j, FieldReader& r);
    static Json write(double v) { return v; }
};
template <>
struct FieldCodec<bool> {
    static bool read(bool& v, const Json& j, FieldReader& r);
    static Json write(bool v) { return v; }
};
template <>
struct FieldCodec<std::string> {
    static bool read(std::string& v, const Json& j, FieldReader& r);
    static Json write(const std::string& v) { return v; }
};
template <>
struct FieldCodec<Vec2> {
    static bool read(Vec2& v, const Json& j, FieldReader& r);
    static Json write(Vec2 v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
    static bool read(Vec3& v, const Json& j, FieldReader& r);
    static Json write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static bool read(Quat& v, const Json& j, FieldReader& r);
    static Json write(Quat v);
};
// Colours as [r, g, b(, a)] in 0..1 or "#rrggbb(aa)".
template <>
struct FieldCodec<Color> {
    static bool read(Color& v, const Json& j, FieldReader& r);
    static Json write(Color v);
};
bool parseColor(const Json& j, Color& out);

// Reads an enum field written as one of its table's names (engine/base/enum_names.h);
// otherwise reports "expected <what> (<every name>), found <value>".
template <class E, std::size_t N>
bool readEnumField(const EnumName<E> (&table)[N], const char* what, E& v, const Json& j,
                   FieldReader& r, NameCase nameCase = NameCase::Exact) {
    if (j.is_string() && parseEnumName(table, j.get<std::string>(), v, nameCase)) return true;
    r.error(std::string("expected ") + what + " (" + enumNameList(table) + "), found " + j.dump());
    return false;
}

// Object references are paths: "/Root/Child" from the scene root, "Child/Grandchild" below the
// object that holds the field, or null.
template <>
struct FieldCodec<ObjectRef> {
    static bool read(ObjectRef& v, const Json& j, FieldReader& r);
    static Json write(const ObjectRef& v);
    static void references(const ObjectRef& v, std::vector<Object*>& out);
};
// Behaviour references: a path as above, naming an object that carries a behaviour of T.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool read(Ref<T>& v, const Json& j, FieldReader& r) {
        if (j.is_null()) {
            v = Ref<T>();
            return true;
        }
        GameObject* o = r.resolveObject(j);
        if (!o) return false;
        T* t = o->get<T>();
        if (!t) {
            r.error(o->path() + " has no " + std::string(T::typeName()));
            return false;
        }
        v = Ref<T>(t);
        return true;
    }
    static Json write(const Ref<T>& v) { return v ? Json(v->gameObject().path()) : Json(nullptr); }
    static void references(const Ref<T>& v, std::vector<Object*>& out) { out.push_back(v.get()); }
};
template <class E>
struct FieldCodec<std::vector<E>> {
    static bool read(std::vector<E>& v, const Json& j, FieldReader& r) {
        if (!j.is_array()) {
            r.error("expected an array");
            return false;
        }
        std::vector<E> out(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i)
            ok = FieldCodec<E>::read(out[i], j[i], r) && ok;
        if (ok) v = std::move(out);
        return ok;
    }
    static Json write(const std::vector<E>& v) {
        Json a = Json::array();
        for (const auto& e : v)
            a.push_back(FieldCodec<E>::write(e));
        return a;
    }
    static void references(const std::vector<E>& v, std::vector<Object*>& out) {
        if constexpr (requires(const E& e, std::vector<Object*>& o) {
                          FieldCodec<E>::references(e, o);
                      }) {
            for (const auto& e : v)
                FieldCodec<E>::references(e, out);
        }
    }
};

}  // namespace engine
