// The catalogue of typing-test texts, "exams.ORV" in the data directory:
// a marker line containing "TIKLA", then records of four scrambled lines
// (text file name, title, label, description) to the end of the file.
#pragma once

#include <string>
#include <vector>

#include "state/program.h"

namespace tiklari {

// The title of the text file `name` (compared exactly, letter case
// included), with its label and description. A name the catalogue lacks
// gets itself as the title and empty label and description. A catalogue
// without the marker is an old format (error 210).
std::string ExamsLookup(Program& p, const std::string& name, std::string& label, std::string& description);

// The file names of the catalogue in its order, which is the order of the
// texts from easy to demanding.
std::vector<std::string> CatalogueOrder(Program& p);

}  // namespace tiklari
