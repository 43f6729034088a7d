// Group nodes: drawing order, sphere gathering, ownership and DeleteNodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/disc_node.h"
#include "objects/group_node.h"
#include "objects/recording_scope.h"
#include "scene/sphere_set.h"

namespace {

// A node that logs what is done to it.
class LoggingNode : public SceneNode {
 public:
  // The log is held by reference and written to even from the destructor, so it must be declared
  // before the nodes and outlive them.
  LoggingNode(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  // Logging the destruction lets a test see when, and in which order, a group deletes its nodes.
  ~LoggingNode() override { log_.push_back("~" + name_); }
  void Draw(gfx::DrawContext&) override { log_.push_back("draw " + name_); }
  void DrawSpheres(gfx::DrawContext&) override { log_.push_back("spheres " + name_); }
  // The sphere's x is the length of the name, so a gathered sphere shows which node it came from:
  // "bb" gives 2, "a" gives 1.
  void GetSpheres(SphereSet& out) override { out.Add(Sphere(Vec3{static_cast<float>(name_.size()), 0.0f, 0.0f}, 1.0f)); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

TEST(GroupNodeTest, DrawsInListOrderAndOnlyWhenVisible) {
  RecordingScope scope;
  Log log;
  {
    GroupNode group(true);
    group.AddNode(new LoggingNode("a", log));
    group.AddNode(new LoggingNode("bb", log));
    group.Draw(scope.context);
    group.Hide();
    group.Draw(scope.context);
    group.DrawSpheres(scope.context);  // whatever the flags: every node's own
  }
  // The inner block has ended, so the owning group has already deleted its nodes in list order.
  // The draw after Hide left no entry, while DrawSpheres still reached both nodes.
  EXPECT_EQ(log, (Log{"draw a", "draw bb", "spheres a", "spheres bb", "~a", "~bb"}));
}

TEST(GroupNodeTest, SpheresFollowTheNodesInOrder) {
  Log log;
  GroupNode group(true);
  group.AddNode(new LoggingNode("bb", log));
  group.AddNode(new DiscNode(Vec3{5.0f, 5.0f, 0.0f}, 2.0f));
  group.AddNode(new LoggingNode("a", log));
  SphereSet spheres;
  spheres.Add(Sphere(Vec3{-1.0f, 0.0f, 0.0f}, 9.0f));  // appended to, not replaced
  group.GetSpheres(spheres);
  ASSERT_EQ(spheres.Size(), 4u);
  EXPECT_EQ(spheres[0].centre.x, -1.0f);
  EXPECT_EQ(spheres[1].centre.x, 2.0f);
  EXPECT_EQ(spheres[2].centre.x, 5.0f);
  EXPECT_EQ(spheres[2].radius, 2.0f);
  EXPECT_EQ(spheres[3].centre.x, 1.0f);
}

TEST(GroupNodeTest, EmptyGroupDrawsNothingEvenWithSpheresShown) {
  RecordingScope scope;
  GroupNode group(true);
  group.ShowSpheres();
  group.Draw(scope.context);
  // An empty group must not touch the device at all, not even to set state, so the whole call list
  // is checked and not just the draws.
  EXPECT_TRUE(scope.device->calls.empty());
}

TEST(GroupNodeTest, ShownSpheresAreDrawnAfterTheNodes) {
  RecordingScope scope;
  GroupNode group(true);
  group.AddNode(new DiscNode(Vec3{0.0f, 0.0f, 0.0f}, 1.0f));
  group.ShowSpheres();
  group.Draw(scope.context);
  const auto draws = scope.Draws();
  ASSERT_EQ(draws.size(), 2u);
  // The disc itself (solid), then its sphere as a wireframe disc.
  const auto trace = scope.Trace();
  // A disc makes six calls: layout, texture, blend, shade, fill, draw. Index 4 is therefore the
  // fill of the first disc, and 6 + 4 = 10 and 6 + 5 = 11 are the fill and draw of the second. One
  // more state call per disc would shift these indices.
  EXPECT_EQ(trace[4], "STATE fill solid");
  EXPECT_EQ(trace[10], "STATE fill wireframe");
  EXPECT_EQ(trace[11], "DRAW fan 100");
}

TEST(GroupNodeTest, DeleteNodesEmptiesAndTheGroupStaysUsable) {
  RecordingScope scope;
  Log log;
  GroupNode group(true);
  group.AddNode(new LoggingNode("a", log));
  group.AddNode(new LoggingNode("b", log));
  group.DeleteNodes();
  EXPECT_EQ(log, (Log{"~a", "~b"}));
  // The list must be emptied along with the deletion, or the group's destructor would delete the
  // same nodes again.
  EXPECT_TRUE(group.nodes.empty());
  group.AddNode(new LoggingNode("c", log));
  group.Draw(scope.context);
  EXPECT_EQ(log.back(), "draw c");
}

TEST(GroupNodeTest, NonOwningGroupLeavesItsNodesAlone) {
  Log log;
  // This node lives on the stack, so a group that deleted it would be freeing memory that did not
  // come from new. It is declared outside the block to outlive the group.
  LoggingNode kept("kept", log);
  {
    GroupNode group(false);
    group.AddNode(&kept);
    group.DeleteNodes();
    EXPECT_TRUE(group.nodes.empty());
    // Added again so that the group's destructor, and not just DeleteNodes, is tried with a node
    // it does not own.
    group.AddNode(&kept);
  }
  // No "~kept" yet: the node is still alive here and logs its end after this check.
  EXPECT_TRUE(log.empty());
}

}  // namespace
