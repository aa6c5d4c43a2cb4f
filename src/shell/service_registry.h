#pragma once
// Where features meet: each offers the interfaces it implements (small
// classes in core/, named after what they offer, or an engine's own class)
// and the others find them by type. One offer per type; a second one is a
// wiring fault and throws, so it fails the first test that builds the
// program. A type nobody offered is found as null.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace lumo {

class ServiceRegistry {
public:
    // Offers `impl` as the one `Service`; null offers nothing. The type is
    // named at the call (`offer<LessonPane>(this)`), so the pointer stored
    // is the one of that base.
    template <class Service> void offer(std::type_identity_t<Service>* impl)
    {
        if (!impl)
            return;
        if (!services_.emplace(std::type_index(typeid(Service)), static_cast<void*>(impl)).second)
            throw std::logic_error(std::string("service offered twice: ") + typeid(Service).name());
    }

    // The offered `Service`, or null when none was offered.
    template <class Service> Service* find() const
    {
        const auto it = services_.find(std::type_index(typeid(Service)));
        return it == services_.end() ? nullptr : static_cast<Service*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> services_;
};

} // namespace lumo
