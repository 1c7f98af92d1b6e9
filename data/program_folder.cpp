/*
 * Stores the executable's folder in the shared data state, ending in exactly one slash for
 * appending relative paths.
 */
#include "data/program_folder.h"

#include <QCoreApplication>

#include "data/data_state.h"

namespace dunel {

std::string WithTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Root stays "/", and an empty folder becomes "/".
    if (folder != "/") folder += '/';
    return folder;
}

void InitProgramFolder() {
    dataState().AppFolder = WithTrailingSlash(QCoreApplication::applicationDirPath().toStdString());
}

}  // namespace dunel
