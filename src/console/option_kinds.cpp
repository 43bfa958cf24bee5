/*
 * Maps an option's name, dashes included, to the kind of value it takes and to the words a
 * completion can offer. Both functions compare names on their own, so a new kChoice option needs
 * an entry in each, or it has no words.
 */
#include "console/option_kinds.h"

#include "text/paper.h"

OptionValue value_kind(const std::string& name) {
  if (name == "--picture" || name == "--edit" || name == "--gif" || name == "--overlay" ||
      name == "--mask") {
    return OptionValue::kFile;
  }
  if (name == "--worksheet") return OptionValue::kPdfFile;
  if (name == "--search") return OptionValue::kSearchName;
  if (name == "--algorithm") return OptionValue::kAlgorithmName;
  if (name == "--paper" || name == "--per-page" || name == "--ends" || name == "--grid") {
    return OptionValue::kChoice;
  }
  return OptionValue::kNumber;
}

std::vector<std::string> value_choices(const std::string& name) {
  if (name == "--paper") {
    std::vector<std::string> papers;
    // paper_name spells each one, but a new Paper is offered only once listed here.
    for (const Paper paper :
         {Paper::kA3, Paper::kA4, Paper::kA5, Paper::kLetter, Paper::kLegal, Paper::kTabloid}) {
      papers.emplace_back(paper_name(paper));
    }
    return papers;
  }
  if (name == "--per-page") return {"1", "2", "4", "6", "9"};
  if (name == "--ends") return {"corners", "farthest"};
  if (name == "--grid") return {"square", "circle", "hex", "triangle"};
  return {};
}
