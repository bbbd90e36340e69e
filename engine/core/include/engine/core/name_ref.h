// A text field that names something outside the object tree: a scene of the build list, a
// sound clip. It reads, converts and compares like a text, so behaviours use it as one; its
// codec asks the name's kind whether the name exists, so the content check follows every such
// field without knowing any of them.
//
//     struct SceneNames { static Status check(const std::string& name); };
//     using SceneName = NameRef<SceneNames>;
//
// `Kind::check` fails saying why a name is unknown, and succeeds when it is known (or when
// nothing to check against is loaded).
#pragma once

#include <fmt/format.h>

#include <ostream>
#include <string>
#include <string_view>

#include "engine/base/status.h"
#include "engine/core/reflection.h"

namespace engine {

template <class Kind>
class NameRef {
  public:
    NameRef() = default;
    NameRef(std::string name) : name_(std::move(name)) {}  // NOLINT: a name is a text
    NameRef(const char* name) : name_(name) {}             // NOLINT
    operator const std::string&() const { return name_; }  // NOLINT

    const std::string& str() const { return name_; }
    const char* c_str() const { return name_.c_str(); }
    bool empty() const { return name_.empty(); }
    friend bool operator==(const NameRef&, const NameRef&) = default;
    friend bool operator==(const NameRef& a, std::string_view b) { return a.name_ == b; }
    friend bool operator==(const NameRef& a, const char* b) { return a.name_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const NameRef& n) { return out << n.name_; }

  private:
    std::string name_;
};

template <class Kind>
struct FieldCodec<NameRef<Kind>> {
    static bool read(NameRef<Kind>& v, const Json& j, FieldReader& r) {
        std::string name;
        if (!FieldCodec<std::string>::read(name, j, r)) return false;
        // An empty name is "none" to every behaviour that holds one.
        if (!name.empty())
            if (Status known = Kind::check(name); !known) {
                r.error(known.message());
                return false;
            }
        v = NameRef<Kind>(std::move(name));
        return true;
    }
    static Json write(const NameRef<Kind>& v) { return v.str(); }
};

namespace detail {
// Operations that take a name get their argument as a text, checked as a field would be.
template <class Kind>
struct ArgTraits<NameRef<Kind>> {
    static constexpr ArgKind kind = ArgKind::String;
    static NameRef<Kind> get(const Value& v) { return ArgTraits<std::string>::get(v); }
};
}  // namespace detail

}  // namespace engine

template <class Kind>
struct fmt::formatter<engine::NameRef<Kind>> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(const engine::NameRef<Kind>& n, Context& ctx) const {
        return fmt::formatter<std::string_view>::format(n.str(), ctx);
    }
};
