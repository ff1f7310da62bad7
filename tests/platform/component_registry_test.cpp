/*
 * Checks that a registry maps exact text names to component classes and can add a component of a
 * named class to an object. Each test starts from the same two entries, Derived and Other, while
 * Base stays unregistered to serve as the class a lookup must not find. Results are read back
 * through the object and the world's log, since an unknown name is reported in the log as well as
 * by a null return.
 */
#include "platform/component_registry.h"

#include <gtest/gtest.h>

#include "platform/world.h"

namespace calcora {
namespace {

class Base : public Behaviour {
  public:
    bool started = false;
    void Start() override { started = true; }
};
class Derived : public Base {};
class Other : public Behaviour {};

// The expectations inside the helper make a refused registration fail whichever test called it, so
// the tests can take both entries for granted.
ComponentRegistry MakeRegistry() {
    ComponentRegistry registry;
    EXPECT_TRUE(registry.Register<Derived>("Derived"));
    EXPECT_TRUE(registry.Register<Other>("Other"));
    return registry;
}

TEST(ComponentRegistry, AddsANewComponentOfTheNamedClassThatLivesLikeAnyOther) {
    World world(QuietWorldOptions(1));
    const ComponentRegistry registry = MakeRegistry();
    GameObject* object = world.CreateObject("holder");

    Component* first = registry.AddComponentByName(*object, "Derived");
    Component* second = registry.AddComponentByName(*object, "Derived");
    ASSERT_NE(first, nullptr);
    // A second call with the same name must make another component, not hand back the first.
    EXPECT_NE(first, second);
    EXPECT_NE(dynamic_cast<Derived*>(first), nullptr);
    EXPECT_EQ(object->GetComponents<Derived>().size(), 2u);
    EXPECT_EQ(object->GetComponent<Other>(), nullptr);

    world.Tick(0.02f);
    // The cast is unchecked because the dynamic_cast above has already confirmed the class; the
    // started flag shows that a component added by name gets its Start from Tick.
    EXPECT_TRUE(static_cast<Derived*>(first)->started);
}

TEST(ComponentRegistry, AnUnknownNameAddsNothingAndIsLogged) {
    World world(QuietWorldOptions(1));
    const ComponentRegistry registry = MakeRegistry();
    GameObject* object = world.CreateObject("holder");

    EXPECT_EQ(registry.AddComponentByName(*object, "Missing"), nullptr);
    EXPECT_EQ(registry.AddComponentByName(*object, "derived"), nullptr);  // names are exact
    EXPECT_TRUE(object->components().empty());
    EXPECT_TRUE(world.log().Contains("No component class named \"Missing\""));
}

TEST(ComponentRegistry, ANameOrAClassIsRegisteredOnceAndTheFirstStays) {
    ComponentRegistry registry = MakeRegistry();
    EXPECT_FALSE(registry.Register<Other>("Derived"));  // name taken
    EXPECT_FALSE(registry.Register<Derived>("Again"));  // class taken
    // Both the name and Base are still free here, so the null third argument is the sole ground
    // for refusal.
    EXPECT_FALSE(registry.Register("Empty", typeid(Base), nullptr));
    EXPECT_EQ(registry.size(), 2u);
    EXPECT_EQ(registry.Find("Derived")->type, std::type_index(typeid(Derived)));
    EXPECT_EQ(registry.Find("Again"), nullptr);
}

TEST(ComponentRegistry, FindsTheEntryOfAnObjectsOwnClassThroughABaseReference) {
    World world(QuietWorldOptions(1));
    const ComponentRegistry registry = MakeRegistry();
    Base* component = world.CreateObject("holder")->AddComponent<Derived>();
    // Applied to a reference of a polymorphic class, typeid gives the class of the object itself,
    // so asBase leads to the Derived entry although it is declared as Base.
    const Base& asBase = *component;

    const ComponentType* type = registry.FindByType(typeid(asBase));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "Derived");
    EXPECT_EQ(registry.FindByType(typeid(Base)), nullptr);  // only registered classes
}

TEST(ComponentRegistry, OneRegistryServesTwoWorldsApart) {
    const ComponentRegistry registry = MakeRegistry();
    World a(QuietWorldOptions(1));
    World b(QuietWorldOptions(2));
    GameObject* inA = a.CreateObject("holder");
    GameObject* inB = b.CreateObject("holder");

    Component* made = registry.AddComponentByName(*inB, "Other");
    EXPECT_EQ(&made->world(), &b);
    EXPECT_EQ(inA->GetComponent<Other>(), nullptr);
    EXPECT_EQ(registry.AddComponentByName(*inA, "Nope"), nullptr);
    // The message belongs in the log of the world that owns the object passed in, so b's log must
    // stay without it even though both worlds use one registry.
    EXPECT_TRUE(a.log().Contains("No component class named \"Nope\""));
    EXPECT_FALSE(b.log().Contains("No component class named \"Nope\""));
}

}  // namespace
}  // namespace calcora
