#pragma once

#include <filesystem>
#include <string>

namespace veldra::engine {

// This process's place among the processes of one run: rank 0 of 1 unless the engine was
// started by an MPI launcher (mpirun, srun) with several processes.
struct MpiPlace {
    int rank = 0;
    int size = 1;
};

// Starts MPI once for the whole process (finalised at exit) and tells this process's place. A
// process that no MPI launcher started runs as a single process, without MPI's helper daemon
// and network probing. Throws SolverFailure when MPI cannot be started.
MpiPlace startMpi();

// Whether an MPI launcher started this process (it then expects MPI to be started).
bool launchedByMpi();

// Reads a whole file into `text`; 0 or the errno of the failure. When several MPI processes
// run, only rank 0 reads the file and hands its bytes (or the failure) to the others, which
// must ask for the same files in the same order.
int readWholeFileFromRankZero(const std::filesystem::path& path, std::string& text);

} // namespace veldra::engine
