#pragma once
// DerivedComponent: the copy and type-name plumbing of host::ComponentOf for a component that derives
// from another component of the family (GasMotor from Motor, the transmissions from Transmission),
// so vehicle templates copy the derived type with its own values.

#include "host/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

template <class T, class Base> class DerivedComponent : public Base
{
public:
    std::unique_ptr<host::Component> Clone() const override
    {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    std::string_view TypeName() const override
    {
        static const std::string name = host::detail::DemangledTypeName(typeid(T).name());
        return name;
    }
};
