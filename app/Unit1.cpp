// TForm1: the demonstration form, read from the description TFORM1, with its OK and Help handlers.
#include "app/Unit1.h"

#include "field/PellixProperties.h"
#include "platform/formread/StandardClasses.h"

namespace pellix {

// Builds the demonstration form from its text description and connects it to code. The constructor
// reads the resource with a registry of classes and a table of handlers, then looks up each
// published component by name. A failed lookup throws out of the constructor, so a finished form
// has every reference set.
TForm1* Form1 = nullptr;

namespace {

// The registry is built on the first call and shared by later ones.
const ClassRegistry& FormClasses() {
  static const ClassRegistry classes = [] {
    ClassRegistry registry;
    RegisterStandardClasses(registry);
    RegisterPellix(registry);
    registry.Register("TForm1", FormProperties());
    return registry;
  }();
  return classes;
}

}  // namespace

TForm1::TForm1(TApplication& application) : TForm(&application), application_(application) {
  const HandlerTable handlers{
      {"bOkClick", [this](TComponent& sender) { bOkClick(sender); }},
      {"bHelpClick", [this](TComponent& sender) { bHelpClick(sender); }},
  };
  // This must run before the Bind calls, which search for the components that the reading creates.
  ReadFormResource(application.Resources(), "TForm1", *this, FormClasses(), handlers);
  Bind(Label1, "Label1");
  Bind(Label2, "Label2");
  Bind(Label3, "Label3");
  Bind(Label4, "Label4");
  Bind(Bevel1, "Bevel1");
  Bind(Label5, "Label5");
  Bind(bHelp, "bHelp");
  Bind(bOk, "bOk");
  Bind(Label6, "Label6");
  Bind(Pellix1, "Pellix1");
  Bind(Label7, "Label7");
  Bind(Label8, "Label8");
  Bind(Pellix2, "Pellix2");
  Bind(Label9, "Label9");
  Bind(Pellix3, "Pellix3");
  Bind(Label10, "Label10");
  Bind(Pellix4, "Pellix4");
  Bind(Label11, "Label11");
  Bind(Pellix5, "Pellix5");
  Bind(Label12, "Label12");
  Bind(Pellix6, "Pellix6");
  Bind(Pellix7, "Pellix7");
  Bind(Label13, "Label13");
  Bind(Label14, "Label14");
  Bind(Pellix8, "Pellix8");
  Bind(Pellix9, "Pellix9");
  Bind(Label15, "Label15");
  Bind(Label16, "Label16");
  Bind(Pellix10, "Pellix10");
  Bind(Label17, "Label17");
  Bind(Pellix11, "Pellix11");
  Bind(Label18, "Label18");
  Bind(Pellix12, "Pellix12");
}

template <typename C>
void TForm1::Bind(C*& reference, const char* name) {
  // The cast gives null for a missing name and also for a component of another class, so a bevel
  // named "Label1" fails just as an absent one does.
  reference = dynamic_cast<C*>(FindComponent(name));
  // A description that lacks a component the form publishes is as broken
  // as one that cannot be read.
  if (!reference) throw EReadError(std::string("Component ") + name + " not found in TFORM1");
}

void TForm1::bOkClick(TComponent&) { Close(); }

void TForm1::bHelpClick(TComponent&) { application_.HelpJump("Contents"); }

}  // namespace pellix
