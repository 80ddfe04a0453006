// Component look-ups by class (a `final` class through its own list, any other through
// dynamic_cast) and interned tags.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"

namespace pi {
namespace {

struct Marker final : Behaviour {
    int id = 0;
};
struct Base : Behaviour {};
struct Derived : Base {};

class LookupTest : public ::testing::Test {
protected:
    World& world() { return engine.world(); }
    Engine engine;
};

TEST_F(LookupTest, FinalClassesAreFoundInCreationOrderAmongActiveObjects) {
    GameObject& older = world().CreateObject("older");
    GameObject& newer = world().CreateObject("newer");
    newer.AddComponent<Marker>().id = 2;
    EXPECT_EQ(world().FindObjectOfType<Marker>()->id, 2);
    // The older object gets its marker later: it still comes first, as its object does.
    older.AddComponent<Marker>().id = 1;
    EXPECT_EQ(world().FindObjectOfType<Marker>()->id, 1);
    EXPECT_EQ(older.GetComponent<Marker>()->id, 1);
    EXPECT_EQ(older.GetComponent<const Marker>()->id, 1);
    // A second marker on one object: the first attached is its answer.
    older.AddComponent<Marker>().id = 3;
    EXPECT_EQ(older.GetComponent<Marker>()->id, 1);
    older.SetActive(false);
    EXPECT_EQ(world().FindObjectOfType<Marker>()->id, 2);
    world().Destroy(newer);
    engine.Frame(0.02);
    EXPECT_EQ(world().FindObjectOfType<Marker>(), nullptr);  // the older one is hidden, the newer gone
    older.SetActive(true);
    EXPECT_EQ(world().FindObjectOfType<Marker>()->id, 1);
    world().Destroy(older);
    engine.Frame(0.02);
    EXPECT_EQ(world().FindObjectOfType<Marker>(), nullptr);
}

TEST_F(LookupTest, OtherClassesAreFoundThroughTheirBases) {
    GameObject& g = world().CreateObject("g");
    g.AddComponent<Marker>();
    Derived& d = g.AddComponent<Derived>();
    EXPECT_EQ(g.GetComponent<Base>(), &d);
    EXPECT_EQ(world().FindObjectOfType<Base>(), &d);
    EXPECT_EQ(g.GetComponent<Behaviour>(), g.GetComponent<Marker>());  // the first behaviour attached
}

TEST(Tag, SameTextsAreOneTagHoweverMade) {
    const std::string text = "Poop";
    const struct {
        Tag a, b;
        bool same;
    } cases[] = {
        {Tag("Poop"), Tag(text), true},
        {Tag("Poop"), Tag(std::string_view("Poop")), true},
        {Tag("Poop"), Tag("Player"), false},
        {Tag("Poop"), Tag("poop"), false},
        {Tag(), Tag(""), true},
        {Tag(), Tag("Poop"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.str() + " / " + c.b.str());
        EXPECT_EQ(c.a == c.b, c.same);
        EXPECT_EQ(&c.a.str() == &c.b.str(), c.same);  // one stored text for each tag
        EXPECT_EQ(c.a.str() == c.b.str(), c.same);
    }
}

TEST_F(LookupTest, ObjectsAreFoundByTheirTagsText) {
    GameObject& poop = world().CreateObject("p");
    poop.tag = std::string("Po") + "op";  // made at run time, not from a literal
    GameObject& player = world().CreateObject("q");
    player.tag = "Player";
    EXPECT_EQ(world().FindWithTag("Poop"), &poop);
    EXPECT_EQ(world().FindWithTag(std::string("Player")), &player);
    EXPECT_EQ(world().FindWithTag("Ground"), nullptr);
    EXPECT_EQ(world().FindGameObjectsWithTag("Poop").size(), 1u);
    EXPECT_TRUE(poop.tag == "Poop");
    EXPECT_FALSE(poop.tag == "Player");
}

}  // namespace
}  // namespace pi
