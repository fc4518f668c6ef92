// Ownership, destruction order and finding the services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Component.h"
#include "platform/controls/Form.h"
#include "tests/support/TestServices.h"

namespace pellix {
namespace {

using Log = std::vector<std::string>;

// Writes its name into a shared log when it is told of its end and when it
// ends.
class Probe : public TComponent {
 public:
  Probe(TComponent* owner, const std::string& name, Log& log) : TComponent(owner), log_(log) {
    SetName(name);
  }
  ~Probe() override { log_.push_back("~" + Name()); }
  void BeforeDestruction() override { log_.push_back("before " + Name()); }

 private:
  Log& log_;
};

class ComponentTest : public ::testing::Test {
 protected:
  TestServices services{false};
  Log log;
};

TEST_F(ComponentTest, OwnerDestroysWhatItOwnsLastCreatedFirst) {
  {
    TComponent root(services.Get());
    new Probe(&root, "A", log);
    auto* b = new Probe(&root, "B", log);
    new Probe(b, "B1", log);
    new Probe(&root, "C", log);
  }
  EXPECT_EQ(log, (Log{"before C", "~C", "before B", "~B", "before B1", "~B1", "before A", "~A"}));
}

TEST_F(ComponentTest, DeletedComponentLeavesItsOwner) {
  {
    TComponent root(services.Get());
    new Probe(&root, "A", log);
    auto* b = new Probe(&root, "B", log);
    new Probe(&root, "C", log);
    delete b;
    ASSERT_EQ(root.ComponentCount(), 2);
    EXPECT_EQ(root.Components(0)->Name(), "A");
    EXPECT_EQ(root.Components(1)->Name(), "C");
    log.clear();
  }
  EXPECT_EQ(log, (Log{"before C", "~C", "before A", "~A"}));
}

TEST_F(ComponentTest, FindsOwnedComponentsByNameWhateverTheirCase) {
  TComponent root(services.Get());
  auto* edit = new Probe(&root, "Pellix1", log);
  EXPECT_EQ(root.FindComponent("PELLIX1"), edit);
  EXPECT_EQ(root.FindComponent("Pellix2"), nullptr);
  EXPECT_EQ(root.FindComponent(""), nullptr);
}

TEST_F(ComponentTest, ServicesAreFoundThroughOwnersAndParents) {
  TComponent root(services.Get());
  auto* form = new TForm(&root);
  auto* owned = new TWinControl(form);
  TWinControl unowned(nullptr);
  EXPECT_EQ(owned->FindServices(), &services.Get());
  EXPECT_EQ(unowned.FindServices(), nullptr);
  unowned.SetParent(form);
  EXPECT_EQ(unowned.FindServices(), &services.Get());
}

}  // namespace
}  // namespace pellix
