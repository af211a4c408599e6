/*
 * Checks transforms against poses worked out by hand and against matrices rebuilt with glm, then
 * covers parenting, activation, tags and layers. World values are cached and change notices can
 * skip a subtree that is already marked, so many tests write, look and write again to catch a
 * stale value or a missed notice. Hand-worked poses are compared with a tolerance, matrices and
 * cached values bit by bit. Most tests build their own scene; those on TransformChain share a
 * fixture of three nested transforms and a separate one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/tags_layers.h"

namespace {
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, WorldPoseFollowsTheParentChain) {
    Scene scene;
    Transform& parent = scene.CreateGameObject("p")->GetTransform();
    Transform& child = scene.CreateGameObject("c", &parent)->GetTransform();
    parent.SetPosition(Vec3(10, 0, 0));
    parent.SetRotation(Rotation::Euler(0, 90, 0));
    parent.SetLocalScale(Vec3(2));
    child.SetLocalPosition(Vec3(0, 0, 1));
    // The child's (0, 0, 1) is doubled by the parent's scale, turned by 90 degrees about y to (2,
    // 0, 0), then moved by (10, 0, 0).
    ExpectNear(child.Position(), Vec3(12, 0, 0));
    ExpectNear(child.Forward(), Vec3(1, 0, 0));
    ExpectNear(parent.InverseTransformPoint(child.Position()), Vec3(0, 0, 1));
    child.SetPosition(Vec3(10, 4, 0));
    // The world offset from the parent is (0, 4, 0). The turn about y leaves it alone and dividing
    // by the scale of 2 gives (0, 2, 0).
    ExpectNear(child.LocalPosition(), Vec3(0, 2, 0));
}

// The local matrix is written out by hand; it must be glm's translate * rotate * scale to the bit,
// the sign of every zero included, or replayed battles drift. Axis-aligned turns, zero and negative
// zero offsets, mirrored and tiny scales are where the two could part; random poses the rest.
TEST(Transform, LocalMatrixIsGlmsToTheBit) {
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.70710678f, -0.70710678f, 1e-30f, -1e-30f, 2.5f, -3.0f};
    // The seed is fixed, so a pose number reported as failing comes up again on the next run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-3.0f, 3.0f);
    // About half of the numbers come from the table of awkward values and the rest from the random
    // spread, so one pose can mix both kinds.
    const auto pick = [&] { return random() % 2 ? values[random() % std::size(values)] : spread(random); };
    Scene scene;
    Transform& t = scene.CreateGameObject("t")->GetTransform();
    int differing = 0;
    for (int i = 0; i < 20000; ++i) {
        t.SetLocalPosition(Vec3(pick(), pick(), pick()));
        Quat q(pick(), pick(), pick(), pick());
        // Replaces a quaternion without length by the identity. That happens with zeros, and also
        // with components of 1e-30, whose squares underflow to zero in float.
        t.SetLocalRotation(glm::length(q) > 0.0f ? q : Quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(Vec3(pick(), pick(), pick()));
        // Built from the getters instead of the numbers picked above, so both matrices start from
        // exactly what the transform stored.
        const Mat4 expected = glm::translate(Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                              glm::scale(Mat4(1.0f), t.LocalScale());
        const Mat4& actual = t.LocalToWorldMatrix();
        // memcmp tells 0.0 from -0.0, which == would call equal. Every differing pose is counted,
        // but only the first three are reported.
        if (std::memcmp(&expected, &actual, sizeof expected) != 0 && ++differing <= 3) {
            ADD_FAILURE() << "pose " << i << " differs from glm's";
        }
    }
    EXPECT_EQ(differing, 0);
}

namespace {
struct Heard final : TransformListener {
    void TransformChanged() override { ++count; }
    int count = 0;
};

// A hand on an arm on a root, and another top-level transform to move things under.
class TransformChain : public ::testing::Test {
protected:
    // Each child takes the address of the transform above it, so the declaration order here is
    // also the creation order.
    Scene scene;
    Transform& root = scene.CreateGameObject("root")->GetTransform();
    Transform& arm = scene.CreateGameObject("arm", &root)->GetTransform();
    Transform& hand = scene.CreateGameObject("hand", &arm)->GetTransform();
    Transform& other = scene.CreateGameObject("other")->GetTransform();
};
}  // namespace

// A subtree written again before anyone looked need not be walked again; once anything below was
// looked at (a change count, a world value) or a listener joined, the next write reaches it all.
TEST_F(TransformChain, EveryWriteAfterALookIsHeardBelowWhateverWasWrittenBefore) {
    Heard heard;
    hand.AddListener(heard);
    struct Case {
        const char* name;
        std::function<void()> look;   // between the first write and the second
        std::function<void()> write;
    };
    // The cases run in order on one chain and are not undone. The last one leaves the hand under
    // other, and the checks after the loop rely on that.
    const std::vector<Case> cases = {
        {"a change count read", [&] { (void)hand.ChangeCount(); }, [&] { arm.SetLocalPosition(Vec3(0, 1, 0)); }},
        {"a world value read", [&] { (void)hand.Position(); }, [&] { root.SetPosition(Vec3(3, 0, 0)); }},
        {"the parent's world value read", [&] { (void)arm.Rotation(); }, [&] { root.SetRotation(Rotation::Euler(0, 45, 0)); }},
        {"moved under another parent", [&] { hand.SetParent(&other, false); (void)hand.ChangeCount(); },
         [&] { other.SetPosition(Vec3(0, 0, 5)); }},
    };
    for (const Case& c : cases) {
        // The first write, which marks the subtree. The look that follows has to clear the way for
        // the second write to reach the hand again.
        root.SetLocalScale(Vec3(1.0f));
        c.look();
        const uint64_t seen = hand.ChangeCount();
        const int before = heard.count;
        c.write();
        EXPECT_NE(hand.ChangeCount(), seen) << c.name;
        // Exactly one notice for each write: none would be a missed change, two would mean the
        // subtree was walked twice.
        EXPECT_EQ(heard.count, before + 1) << c.name;
    }
    // The hand kept its local position of zero when it moved, so it sits exactly where other does.
    ExpectNear(hand.Position(), Vec3(0, 0, 5));

    Heard late;
    other.SetPosition(Vec3(0, 0, 6));   // marks the hand, nobody looks
    hand.AddListener(late);
    other.SetPosition(Vec3(0, 0, 7));
    EXPECT_EQ(late.count, 1) << "a listener that joined a marked subtree hears the next write";
    ExpectNear(hand.Position(), Vec3(0, 0, 7));
    // Both listeners are locals and end before the fixture's scene does, so they are removed while
    // they still exist.
    hand.RemoveListener(late);
    hand.RemoveListener(heard);
}

namespace {
struct WorldValues {
    Mat4 matrix;
    Mat4 inverse;
    Quat rotation;
    Vec3 scale;
};

// The world values made afresh from the local values up the chain, the way the cached ones are made.
WorldValues Afresh(const Transform& t) {
    const Mat4 local = glm::translate(Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                       glm::scale(Mat4(1.0f), t.LocalScale());
    // These values are final for a transform without a parent: its rotation is its local one, not
    // normalised again.
    WorldValues w{local, {}, t.LocalRotation(), t.LocalScale()};
    if (const Transform* parent = t.Parent()) {
        // Recurses to the root first, so matrices multiply from the top down and the rotation is
        // normalised once per level. A different grouping could change the last bits.
        const WorldValues up = Afresh(*parent);
        w.matrix = up.matrix * local;
        w.rotation = glm::normalize(up.rotation * t.LocalRotation());
    }
    // Multiplies upwards from this transform instead of using the parent's finished scale: (a * b)
    // * c and a * (b * c) can differ in the last bit, and the comparison is exact.
    for (const Transform* p = t.Parent(); p; p = p->Parent()) w.scale *= p->LocalScale();
    // Inverts the finished world matrix; multiplying the inverses of the levels would round
    // differently.
    w.inverse = glm::inverse(w.matrix);
    return w;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    // Compares raw memory, so it suits only types without padding, such as the float vectors,
    // quaternions and matrices used here.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

// Each world value is cached on its own. Whatever was read before a change (nothing, or one value of
// one transform of the chain), every value read after it is the one made afresh, to the bit.
TEST_F(TransformChain, EveryWorldValueFollowsEveryKindOfChange) {
    Transform* const all[] = {&root, &arm, &hand, &other};
    // Puts the chain back before each round. The parents come first, as the previous change may
    // have moved arm or hand elsewhere; after that every local value is written again.
    const auto pose = [&] {
        arm.SetParent(&root, false);
        hand.SetParent(&arm, false);
        root.SetLocalPosition(Vec3(1, 2, 3));
        root.SetLocalRotation(Rotation::Euler(10, 20, 30));
        root.SetLocalScale(Vec3(2.0f));
        arm.SetLocalPosition(Vec3(0, 1.5f, 0));
        arm.SetLocalRotation(Rotation::Euler(0, 0, 45));
        // Uneven and mirrored, so the levels below get world matrices that are more than a turn
        // and a uniform scale.
        arm.SetLocalScale(Vec3(0.5f, 1.0f, -1.0f));
        hand.SetLocalPosition(Vec3(0.25f, 0, 0.75f));
        hand.SetLocalRotation(Rotation::Euler(-30, 0, 5));
        hand.SetLocalScale(Vec3(1.0f));
        other.SetLocalPosition(Vec3(-4, 0, 1));
        other.SetLocalRotation(Rotation::Euler(0, 90, 0));
        other.SetLocalScale(Vec3(3.0f));
    };
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The change that puts other under the hand must stay last. pose does not move other back, so
    // a later change putting the hand under other would ask for a cycle.
    const std::vector<Change> changes = {
        {"root's local position", [&] { root.SetLocalPosition(Vec3(-1, 0, 2)); }},
        {"root's local rotation", [&] { root.SetLocalRotation(Rotation::Euler(0, 70, 0)); }},
        {"root's local scale", [&] { root.SetLocalScale(Vec3(1.5f, 2.0f, 0.5f)); }},
        {"arm's world position", [&] { arm.SetPosition(Vec3(4, 4, 4)); }},
        {"arm's world rotation", [&] { arm.SetRotation(Rotation::Euler(15, 0, 0)); }},
        {"hand's world pose", [&] { hand.SetPositionAndRotation(Vec3(0, 3, 0), Rotation::Euler(0, 0, 80)); }},
        {"hand's local scale", [&] { hand.SetLocalScale(Vec3(2.0f, 1.0f, 1.0f)); }},
        {"arm turned and moved", [&] { arm.Rotate(Vec3(0, 30, 0)); arm.Translate(Vec3(1, 0, 0), true); }},
        {"hand looking at a point", [&] { hand.LookAt(Vec3(5, 0, 5)); }},
        {"hand under another, pose kept", [&] { hand.SetParent(&other, true); }},
        {"hand under another, locals kept", [&] { hand.SetParent(&other, false); }},
        {"arm made a root", [&] { arm.SetParent(nullptr, true); }},
        {"the other under the hand", [&] { other.SetParent(&hand, false); }},
    };
    struct Read {
        const char* name;
        std::function<void(const Transform&)> read;
    };
    const std::vector<Read> reads = {
        {"nothing", [](const Transform&) {}},
        {"rotation", [](const Transform& t) { (void)t.Rotation(); }},
        {"position", [](const Transform& t) { (void)t.Position(); }},
        {"inverse", [](const Transform& t) { (void)t.WorldToLocalMatrix(); }},
        {"lossy scale", [](const Transform& t) { (void)t.LossyScale(); }},
    };
    // 13 changes, 5 reads and 4 transforms to read from make 260 rounds, each starting from the
    // same local pose and checking all four transforms.
    for (const Change& change : changes) {
        for (const Read& read : reads) {
            for (const Transform* looked : all) {
                pose();
                // Fills the cache of at most one kind of value before the change, so a cache that
                // the change fails to invalidate shows up under its own name.
                read.read(*looked);
                change.apply();
                for (const Transform* t : all) {
                    // Afresh asks only for local values and parents, so it can be called before
                    // the world values under test are read.
                    const WorldValues expected = Afresh(*t);
                    const std::string where = std::string(change.name) + " after the " + read.name + " of " +
                                              looked->GetGameObject().Name() + " read, at " + t->GetGameObject().Name();
                    EXPECT_TRUE(SameBits(t->Rotation(), expected.rotation)) << where;
                    EXPECT_TRUE(SameBits(t->LocalToWorldMatrix(), expected.matrix)) << where;
                    EXPECT_TRUE(SameBits(t->WorldToLocalMatrix(), expected.inverse)) << where;
                    EXPECT_TRUE(SameBits(t->LossyScale(), expected.scale)) << where;
                }
            }
        }
    }
    other.SetParent(nullptr, false);
}

TEST(Transform, ReparentingKeepsOrDropsTheWorldPose) {
    Scene scene;
    Transform& a = scene.CreateGameObject("a")->GetTransform();
    Transform& b = scene.CreateGameObject("b")->GetTransform();
    Transform& item = scene.CreateGameObject("item")->GetTransform();
    a.SetPosition(Vec3(5, 0, 0));
    item.SetPosition(Vec3(1, 1, 1));
    item.SetParent(&a, true);
    ExpectNear(item.Position(), Vec3(1, 1, 1));
    item.SetParent(&b, false);
    // Keeping the world pose under a, which is at (5, 0, 0), turned the local position into (1, 1,
    // 1) - (5, 0, 0). The second move keeps that local value unchanged.
    ExpectNear(item.LocalPosition(), Vec3(-4, 1, 1));
    EXPECT_EQ(b.ChildCount(), 1u);
    EXPECT_EQ(a.ChildCount(), 0u);
    // Three objects began as roots; item is now below b, which leaves a and b.
    EXPECT_EQ(scene.RootObjects().size(), 2u);
}

TEST(Transform, RefusesCyclesAndKeepsSiblingOrder) {
    LogCapture capture;
    Scene scene;
    Transform& root = scene.CreateGameObject("root")->GetTransform();
    Transform& mid = scene.CreateGameObject("mid", &root)->GetTransform();
    Transform& other = scene.CreateGameObject("other", &root)->GetTransform();
    // mid is already below root, so this would close a loop. The call is refused with an error and
    // root stays without a parent.
    root.SetParent(&mid);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_TRUE(capture.ContainsError("descendant"));
    other.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &other);
    // The children were mid, other and are now other, mid.
    EXPECT_EQ(mid.SiblingIndex(), 1u);
    EXPECT_EQ(root.Find("mid"), &mid);
}

TEST(Transform, ActivationFollowsReparenting) {
    Scene scene;
    GameObject* off = scene.CreateGameObject("off");
    off->SetActive(false);
    GameObject* item = scene.CreateGameObject("item");
    item->GetTransform().SetParent(&off->GetTransform());
    // The item's own flag was never switched off. Its state follows its ancestors, so it is active
    // again as soon as it leaves the inactive parent.
    EXPECT_FALSE(item->ActiveInHierarchy());
    item->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(item->ActiveInHierarchy());
}

TEST(TagsAndLayers, RegisteredNamesAndMasks) {
    LogCapture capture;
    ASSERT_TRUE(Layers::Register(8, "TestWeapons"));
    EXPECT_EQ(Layers::NameToLayer("TestWeapons"), 8);
    // Bit 8 for TestWeapons and bit 0 for Default, 257 in all; a name that is not registered adds
    // no bit.
    EXPECT_EQ(Layers::GetMask({"TestWeapons", "Default", "NoSuchLayer"}), (1u << 8) | 1u);
    EXPECT_FALSE(Layers::Register(40, "Bad"));
    EXPECT_FALSE(Layers::Register(9, "TestWeapons")) << "one name, one slot";
    Scene scene;
    GameObject* object = scene.CreateGameObject("o");
    object->SetTag("NotRegistered");
    // A tag must be registered before it is set; until then the object keeps the one it had.
    EXPECT_EQ(object->Tag(), "Untagged");
    Tags::Register("Body");
    object->SetTag("Body");
    EXPECT_TRUE(object->CompareTag("Body"));
}
