// The program folder: the folder of the executable, prefix of every Dat, Lang and Athan path.
#pragma once

#include <string>

namespace dunel {

// Sets AppFolder of the data state to the executable's folder with one trailing "/".
void InitProgramFolder();

// folder with exactly one trailing "/".
std::string WithTrailingSlash(std::string folder);

}  // namespace dunel
