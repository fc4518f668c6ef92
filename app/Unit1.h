// TForm1: the demonstration form, read from the description TFORM1, with its OK and Help handlers.
#pragma once

#include "app/Application.h"
#include "field/Pellix.h"
#include "platform/controls/Bevel.h"
#include "platform/controls/BitBtn.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"

namespace pellix {

// Its components are made and laid out by the description and owned by
// the form; the references below are bound to them by name once it is read.
class TForm1 : public TForm {
 public:
  // Reads the application's resource TFORM1; EResNotFound "Resource TForm1
  // not found" without one, EReadError for one that cannot be read.
  explicit TForm1(TApplication& application);

  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TBevel* Bevel1 = nullptr;
  TLabel* Label5 = nullptr;
  TBitBtn* bHelp = nullptr;
  TBitBtn* bOk = nullptr;
  TLabel* Label6 = nullptr;
  TPellix* Pellix1 = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;
  TPellix* Pellix2 = nullptr;
  TLabel* Label9 = nullptr;
  TPellix* Pellix3 = nullptr;
  TLabel* Label10 = nullptr;
  TPellix* Pellix4 = nullptr;
  TLabel* Label11 = nullptr;
  TPellix* Pellix5 = nullptr;
  TLabel* Label12 = nullptr;
  TPellix* Pellix6 = nullptr;
  TPellix* Pellix7 = nullptr;
  TLabel* Label13 = nullptr;
  TLabel* Label14 = nullptr;
  TPellix* Pellix8 = nullptr;
  TPellix* Pellix9 = nullptr;
  TLabel* Label15 = nullptr;
  TLabel* Label16 = nullptr;
  TPellix* Pellix10 = nullptr;
  TLabel* Label17 = nullptr;
  TPellix* Pellix11 = nullptr;
  TLabel* Label18 = nullptr;
  TPellix* Pellix12 = nullptr;

  // OK: the close path, which for the main form ends the program.
  void bOkClick(TComponent& sender);
  // Help: the help file at its contents, then at the topic "Contents".
  void bHelpClick(TComponent& sender);

 private:
  template <typename C>
  void Bind(C*& reference, const char* name);

  TApplication& application_;
};

// The program's one form, made at start-up; null before and after.
extern TForm1* Form1;

}  // namespace pellix
