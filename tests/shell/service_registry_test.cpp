/*
 * Checks a registry that keeps one object per interface type: a caller offers a pointer under a
 * chosen interface and finds it again by naming that same type.
 */
#include "shell/service_registry.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace lumo {
namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual int greet() const = 0;
};
struct Counter {
    virtual ~Counter() = default;
    virtual int count() const = 0;
};
struct Base {
    virtual ~Base() = default;
    // Base comes first in Both, so the other two bases start further in. A lookup returning the
    // object's own address would fail the comparisons.
    int padding = 7;
};
// A feature offering two interfaces: each is found as its own base, whose
// address differs from the object's.
struct Both final : Base, Greeter, Counter {
    int greet() const override { return 1; }
    int count() const override { return 2; }
};

TEST(ServiceRegistry, FindsEachOfferedServiceAsItsOwnBaseAndNullForOthers)
{
    ServiceRegistry services;
    EXPECT_EQ(services.find<Greeter>(), nullptr);
    Both both;
    services.offer<Greeter>(&both);
    services.offer<Counter>(&both);
    ASSERT_EQ(services.find<Greeter>(), static_cast<Greeter*>(&both));
    ASSERT_EQ(services.find<Counter>(), static_cast<Counter*>(&both));
    EXPECT_EQ(services.find<Greeter>()->greet(), 1);
    EXPECT_EQ(services.find<Counter>()->count(), 2);
    // Both derives from Base but was not offered as one: the offered type counts.
    EXPECT_EQ(services.find<Base>(), nullptr);
}

TEST(ServiceRegistry, ASecondOfferOfATypeThrowsAndANullOfferIsNone)
{
    ServiceRegistry services;
    // A null offer must leave the type free, or offering `first` below would already throw.
    services.offer<Greeter>(nullptr);
    EXPECT_EQ(services.find<Greeter>(), nullptr);
    Both first;
    Both second;
    services.offer<Greeter>(&first);
    EXPECT_THROW(services.offer<Greeter>(&second), std::logic_error);
    EXPECT_EQ(services.find<Greeter>(), static_cast<Greeter*>(&first));
}

} // namespace
} // namespace lumo
