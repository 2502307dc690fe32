// PPDs with many constraints on one large option, for the constraint
// benchmarks: the TLQ770-1 PPD with `count` generated choices and one
// generated constraint per choice, written to a file of their own.
//   Tags:  a new option "ZNJobTag" with the choices T1..Tn, each of which
//          excludes user authentication (option1 is the large option).
//   Modes: the print mode gains the choices M1..Mn, each excluded while
//          section management is off (its default), so every constraint
//          triggers on the pane's own pop-up (option2 is the large option).
//   EveryMode: the same, but every print mode is excluded, in PPD order
//          from the selected Normal on, so the pop-up moves on at every
//          constraint.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

enum class ConstraintShape { Tags, Modes, EveryMode };

// The PPD text; empty when the TLQ770-1 PPD cannot be read.
inline std::string constraintPPDText(int count, ConstraintShape shape) {
  std::ifstream in(std::string(TLQ_SOURCE_DIR) + "/resources/TLQ770-1.ppd", std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  const std::string endOfModes = "*CloseUI: *PrintModeTLQ770\n";
  const std::string beforeFonts = "*DefaultFont:";
  const size_t modes = text.find(endOfModes), fonts = text.find(beforeFonts);
  if (modes == std::string::npos || fonts == std::string::npos) return std::string();

  std::string choices, constraints;
  if (shape == ConstraintShape::Tags) {
    choices = "*OpenGroup: Tags/Tags\n*OpenUI *ZNJobTag/Job Tag: PickOne\n*OrderDependency: 90 AnySetup *ZNJobTag\n"
              "*DefaultZNJobTag: T1\n";
    for (int i = 1; i <= count; ++i) {
      const std::string n = std::to_string(i);
      choices += "*ZNJobTag T" + n + "/Tag " + n + ": \"\"\n";
      constraints += "*UIConstraints: *ZNJobTag T" + n + " *ZNAuthenticationTLQ770 True\n";
    }
    choices += "*CloseUI: *ZNJobTag\n*CloseGroup: Tags\n";
    text.insert(fonts, choices + constraints + "\n");
  } else {
    if (shape == ConstraintShape::EveryMode) {
      for (const char* mode : {"Normal", "Secure", "Proof", "Stored"}) {
        constraints += std::string("*UIConstraints: *ZNSectionManagementTLQ770 False *PrintModeTLQ770 ") + mode + "\n";
      }
    }
    for (int i = 1; i <= count; ++i) {
      const std::string n = std::to_string(i);
      choices += "*PrintModeTLQ770 M" + n + "/Mode " + n + ": \"\"\n";
      constraints += "*UIConstraints: *ZNSectionManagementTLQ770 False *PrintModeTLQ770 M" + n + "\n";
    }
    text.insert(fonts, constraints + "\n");
    text.insert(modes, choices);
  }
  return text;
}

// Write the PPD to `path`; false when it cannot be made.
inline bool writeConstraintPPD(const std::string& path, int count, ConstraintShape shape) {
  const std::string text = constraintPPDText(count, shape);
  std::ofstream out(path, std::ios::binary);
  out << text;
  return !text.empty() && out.good();
}
