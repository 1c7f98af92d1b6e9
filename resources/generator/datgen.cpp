// datgen: writes the Dat files of the program folder from the committed sources.
//   datgen texts <texts.tsv> <Dat folder>
#include <iostream>
#include <string>
#include <vector>

#include "resources/generator/string_pool.h"
#include "resources/generator/text_table_builder.h"
#include "resources/generator/tsv.h"

namespace {

int Fail(const std::vector<std::string>& errors) {
    for (const auto& e : errors) std::cerr << "datgen: " << e << '\n';
    return 1;
}

int WriteTexts(const std::string& source, const std::string& datFolder) {
    dunel::gen::TsvTable table;
    std::string error;
    if (!dunel::gen::ReadTsv(source, table, error)) return Fail({error});
    dunel::gen::TextTableFiles files;
    std::vector<std::string> errors;
    if (!dunel::gen::BuildTextTable(table, files, errors)) return Fail(errors);
    if (!dunel::gen::WriteBytes(datFolder + "/TI.DAT", files.index, error) ||
        !dunel::gen::WriteBytes(datFolder + "/T.DAT", files.texts, error))
        return Fail({error});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "texts") return WriteTexts(args[1], args[2]);
    std::cerr << "usage: datgen texts <texts.tsv> <Dat folder>\n";
    return 2;
}
