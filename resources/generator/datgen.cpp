// datgen: writes the Dat files of the program folder from the committed sources.
//   datgen texts <texts.tsv> <Dat folder>
//   datgen places <countries.tsv> <provinces.tsv> <cities.tsv> <Dat folder>
//   datgen angles <angle_bands.tsv> <Dat folder>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "resources/generator/angle_band_builder.h"
#include "resources/generator/place_builder.h"
#include "resources/generator/string_pool.h"
#include "resources/generator/text_table_builder.h"
#include "resources/generator/tsv.h"

namespace {

// Prints every collected message to standard error with a "datgen: " prefix and returns 1, the
// exit status of a failed build; a bad command line returns 2 instead.
int Fail(const std::vector<std::string>& errors) {
    for (const auto& e : errors) std::cerr << "datgen: " << e << '\n';
    return 1;
}

// Reads the text table, builds the offset index and the scrambled texts, then writes TI.DAT before
// T.DAT; any failing step returns 1 before the later steps run.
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

// Mecca is the one place where the Qibla has no direction; the program knows it by this id.
const dunel::gen::CityAnchor kMecca{"SA", "Mecca", 5183};

int WritePlaces(const std::string& countries, const std::string& provinces, const std::string& cities,
                const std::string& datFolder) {
    dunel::gen::PlaceSources sources;
    std::string error;
    // The reads short-circuit, so `error` holds the message of the first table that could not be
    // read, and the tables after it are not read at all.
    if (!dunel::gen::ReadTsv(countries, sources.countries, error) ||
        !dunel::gen::ReadTsv(provinces, sources.provinces, error) || !dunel::gen::ReadTsv(cities, sources.cities, error))
        return Fail({error});
    dunel::gen::PlaceDatabaseFiles files;
    std::vector<std::string> errors;
    if (!dunel::gen::BuildPlaceDatabase(sources, kMecca, files, errors)) return Fail(errors);
    const std::pair<const char*, const std::vector<unsigned char>*> outputs[] = {
        {"/CI.DAT", &files.cityIndex},     {"/C.DAt", &files.cityNames},    {"/PI.DAT", &files.provinceIndex},
        {"/P.DAT", &files.provinceNames}, {"/SI.DAt", &files.countryIndex}, {"/S.DAT", &files.countryNames}};
    // Files are written in the order of `outputs`, and the loop stops at the first failed write,
    // so the files before it stay written.
    for (const auto& [name, bytes] : outputs)
        if (!dunel::gen::WriteBytes(datFolder + name, *bytes, error)) return Fail({error});
    return 0;
}

// Same shape as WriteTexts: read the band table, build the 5-byte records, write them to A.dat,
// returning 1 at the first failing step.
int WriteAngleBands(const std::string& source, const std::string& datFolder) {
    dunel::gen::TsvTable table;
    std::string error;
    if (!dunel::gen::ReadTsv(source, table, error)) return Fail({error});
    std::vector<unsigned char> bytes;
    std::vector<std::string> errors;
    if (!dunel::gen::BuildAngleBands(table, bytes, errors)) return Fail(errors);
    if (!dunel::gen::WriteBytes(datFolder + "/A.dat", bytes, error)) return Fail({error});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Drops argv[0], so args[0] is the command word and the rest are its paths.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Each command needs its exact argument count; any other count or word falls through to the
    // usage text and exit status 2.
    if (args.size() == 3 && args[0] == "texts") return WriteTexts(args[1], args[2]);
    if (args.size() == 5 && args[0] == "places") return WritePlaces(args[1], args[2], args[3], args[4]);
    if (args.size() == 3 && args[0] == "angles") return WriteAngleBands(args[1], args[2]);
    std::cerr << "usage: datgen texts <texts.tsv> <Dat folder>\n"
                 "       datgen places <countries.tsv> <provinces.tsv> <cities.tsv> <Dat folder>\n"
                 "       datgen angles <angle_bands.tsv> <Dat folder>\n";
    return 2;
}
