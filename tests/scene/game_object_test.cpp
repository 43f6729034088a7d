// Game objects: ownership, destruction order, draw layers and the world transform they set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/recording_scope.h"
#include "scene/game_object.h"
#include "base/matrix_math.h"
#include "scene/sphere_set.h"

namespace {

// Checks GameObject through a log of what happens to it: the test nodes and objects add a line to
// this shared list when drawn or destroyed, and the tests compare the order of the lines. The
// objects are made with new and handed to SetModel or AddChild, which take ownership, so no test
// deletes them. World transforms are read from the recording device instead, and motion needs
// neither.
std::vector<std::string> events;

// A node that logs its drawing and its destruction.
class LoggingNode : public SceneNode {
 public:
  explicit LoggingNode(std::string name) : name_(std::move(name)) {}
  ~LoggingNode() override { events.push_back("~" + name_); }
  void Draw(gfx::DrawContext&) override { events.push_back("draw " + name_); }
  void GetSpheres(SphereSet&) override {}

 private:
  std::string name_;
};

class LoggingObject : public GameObject {
 public:
  LoggingObject(std::string name, int layer) : GameObject(layer), name_(std::move(name)) {}
  // A derived destructor's body runs before the base class's, so the object's name is logged
  // before GameObject destroys its model and children.
  ~LoggingObject() override { events.push_back("~" + name_); }

 private:
  std::string name_;
};

class GameObjectTest : public ::testing::Test {
 protected:
  // The list outlives each test, and objects destroyed at the end of one still write to it, so the
  // next must start by emptying it.
  void SetUp() override { events.clear(); }
  RecordingScope scope{false};
  // Points into scope, which owns the device; members are initialised in the order they are
  // declared, so this has to stay below scope.
  gfx::RecordingDevice* device = scope.device.get();
};

TEST_F(GameObjectTest, ChildrenBelowLayerTwoDrawBeforeTheModelOthersAfter) {
  GameObject parent;
  parent.SetModel(new LoggingNode("model"));
  auto* under = new LoggingObject("under", 1);
  under->SetModel(new LoggingNode("under"));
  auto* over = new LoggingObject("over", 2);
  over->SetModel(new LoggingNode("over"));
  // Added in the opposite order to the one expected, so that the layer and not the order of adding
  // must decide.
  parent.AddChild(over);
  parent.AddChild(under);
  parent.Draw(scope.context);
  EXPECT_EQ(events, (std::vector<std::string>{"draw under", "draw model", "draw over"}));
}

TEST_F(GameObjectTest, ParentWithoutModelStillDrawsChildren) {
  GameObject parent;
  auto* child = new LoggingObject("child", 2);
  child->SetModel(new LoggingNode("child"));
  parent.AddChild(child);
  parent.SetModel(new LoggingNode("old"));
  parent.SetModel(nullptr);  // destroys the old model
  EXPECT_EQ(events, (std::vector<std::string>{"~old"}));
  EXPECT_EQ(parent.GetModel(), nullptr);
  parent.Draw(scope.context);
  // Only the last entry is compared, as "~old" from the replaced model is still in the list.
  EXPECT_EQ(events.back(), "draw child");
}

TEST_F(GameObjectTest, DestroysModelFirstThenChildrenInOrder) {
  {
    GameObject parent;
    parent.SetModel(new LoggingNode("model"));
    parent.AddChild(new LoggingObject("first", 2));
    // Its lower layer would have it drawn before "first", but destruction goes by the order of
    // adding.
    parent.AddChild(new LoggingObject("second", 1));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"~model", "~first", "~second"}));
}

TEST_F(GameObjectTest, SetsWorldTransformForItsFrameAndRestoresTheParentsAfter) {
  GameObject object;
  object.body.SetPosition(3.0f, 4.0f, 0.0f);
  object.Draw(scope.context);
  const auto transforms = device->CallsOf(gfx::DeviceOp::SetTransform);
  // One call sets the object's own matrix and one puts the parent's back, even though this object
  // has no model to draw.
  ASSERT_EQ(transforms.size(), 2u);
  Mat4 expected = TranslationMatrix(3.0f, 4.0f, 0.0f);
  EXPECT_EQ(transforms[0].slot, gfx::TransformSlot::World);
  EXPECT_EQ(transforms[0].matrix, expected);
  EXPECT_EQ(transforms[1].matrix, Mat4::Identity());
  // Back at the depth of one, so drawing popped whatever it pushed.
  EXPECT_EQ(scope.transforms.Depth(), 1u);
}

TEST(GameObjectMotion, MoveAddsVelocityToPosition) {
  GameObject object;
  object.body.SetPosition(1.0f, 2.0f, 0.0f);
  object.SetVelocity(Vec3{0.5f, -0.25f, 0.0f});
  object.Move();
  object.Move();
  // Two moves add (1, -0.5) in all. These fractions are exact in binary floating point, so the
  // positions can be compared for equality.
  EXPECT_EQ(object.body.GetPosition(), (Vec3{2.0f, 1.5f, 0.0f}));
}

}  // namespace
