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
  new Probe(&root, "", log);
  EXPECT_EQ(root.FindComponent("PELLIX1"), edit);
  EXPECT_EQ(root.FindComponent("pellix1"), edit);
  EXPECT_EQ(root.FindComponent("Pellix2"), nullptr);
  EXPECT_EQ(root.FindComponent("Pellix"), nullptr);
  EXPECT_EQ(root.FindComponent(""), nullptr);
}

// The owner's index follows every change of its components' names and
// membership, or a lookup finds a stale or a destroyed component.
TEST_F(ComponentTest, LookupFollowsRenamesRemovalsAndDestruction) {
  TComponent root(services.Get());
  auto* a = new Probe(&root, "A", log);
  auto* b = new Probe(&root, "B", log);
  auto* inner = new Probe(b, "Inner", log);

  a->SetName("Renamed");
  EXPECT_EQ(root.FindComponent("A"), nullptr);
  EXPECT_EQ(root.FindComponent("RENAMED"), a);
  a->SetName("Renamed");
  EXPECT_EQ(root.FindComponent("renamed"), a);

  // A name belongs to its owner's index only, not to its owner's owner.
  EXPECT_EQ(root.FindComponent("Inner"), nullptr);
  EXPECT_EQ(b->FindComponent("inner"), inner);

  delete b;
  EXPECT_EQ(root.FindComponent("B"), nullptr);
  EXPECT_EQ(root.FindComponent("Renamed"), a);

  a->SetName("");
  EXPECT_EQ(root.FindComponent("Renamed"), nullptr);
}

// Names set directly may repeat; the first created wins, and the next one
// takes over once it goes.
TEST_F(ComponentTest, OfSeveralOfOneNameTheFirstCreatedIsFound) {
  TComponent root(services.Get());
  auto* first = new Probe(&root, "Twin", log);
  auto* second = new Probe(&root, "Other", log);
  second->SetName("TWIN");
  EXPECT_EQ(root.FindComponent("twin"), first);
  delete first;
  EXPECT_EQ(root.FindComponent("twin"), second);
}

// While the owner destroys what it owns, each component's farewell may look
// its siblings up: those already gone are not found.
TEST_F(ComponentTest, DestroyedComponentsAreNotFoundDuringTheOwnersDestruction) {
  std::vector<const TComponent*> found;
  class Looker : public Probe {
   public:
    Looker(TComponent* owner, const std::string& name, Log& log,
           std::vector<const TComponent*>& found)
        : Probe(owner, name, log), found_(found) {}
    void BeforeDestruction() override {
      found_.push_back(Owner()->FindComponent("Early"));
      found_.push_back(Owner()->FindComponent("Late"));
    }

   private:
    std::vector<const TComponent*>& found_;
  };
  const TComponent* early = nullptr;
  {
    TComponent root(services.Get());
    early = new Probe(&root, "Early", log);
    new Looker(&root, "Middle", log, found);
    new Probe(&root, "Late", log);
  }
  EXPECT_EQ(found, (std::vector<const TComponent*>{early, nullptr}));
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
