// One copy of the program per user: a lock file in the user's runtime folder and one beside the registry
// store, both held while the program runs. And the end of the program, which the second copy and the
// Exit command reach.
#pragma once

#include <string>

namespace dunel {

// $XDG_RUNTIME_DIR/dunel.lock, else a per-user file in the temporary folder.
std::string ProgramLockPath();
// dunel.lock in the registry store's folder.
std::string ProgramStoreLockPath();
// Takes both locks for this process; false only when another running copy holds either. A lock left
// behind by a copy that no longer runs is taken over; a lock that cannot be written at all is no reason
// to stop.
bool TakeProgramLock();
void ReleaseProgramLock();

// Ends the program: the event loop stops (at once when it runs, else before it starts).
void EndProgram();
bool ProgramEnded();
// Tests start the program again in the same process.
void ResetProgramEnd();

}  // namespace dunel
