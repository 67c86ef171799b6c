#include "engine/linear/mpi_session.h"

#include "engine/linear/linear_solver.h"
#include "input/text_file.h"

#include <mpi.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <string>

extern char** environ;

namespace veldra::engine {

namespace {

// Names of the environment's MPI variables (Open MPI's and PMIx's).
std::set<std::string> mpiVariables() {
    std::set<std::string> names;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        if (text.rfind("OMPI_", 0) == 0 || text.rfind("PMIX_", 0) == 0) {
            names.insert(text.substr(0, text.find('=')));
        }
    }
    return names;
}

class MpiSession {
public:
    MpiSession() {
        int initialised = 0;
        MPI_Initialized(&initialised);
        if (!initialised) {
            const bool single = !launchedByMpi();
            const std::set<std::string> before = mpiVariables();
            if (single) {
                // One process: no helper daemon, no network.
                setenv("OMPI_MCA_ess_singleton_isolated", "1", 0);
                setenv("OMPI_MCA_btl", "self", 0);
                setenv("OMPI_MCA_pml", "ob1", 0);
            }
            // Keep MPI's plugins loaded to the end: their few start-up allocations then stay
            // attributable (leak checkers can name them) instead of pointing into unloaded code.
            setenv("OMPI_MCA_mca_base_component_disable_dlclose", "1", 0);
            if (MPI_Init(nullptr, nullptr) != MPI_SUCCESS) {
                throw SolverFailure("MPI could not be started for the hypre solver");
            }
            owned_ = true;
            // A single process's MPI leaves its settings in the environment (its own and the
            // ones set above); removed, they are not inherited by an mpirun this process starts.
            if (single) {
                for (const std::string& name : mpiVariables()) {
                    if (!before.contains(name)) {
                        unsetenv(name.c_str());
                    }
                }
            }
        }
        MPI_Comm_rank(MPI_COMM_WORLD, &place_.rank);
        MPI_Comm_size(MPI_COMM_WORLD, &place_.size);
    }
    ~MpiSession() {
        if (owned_) {
            MPI_Finalize();
        }
    }
    MpiSession(const MpiSession&) = delete;
    MpiSession& operator=(const MpiSession&) = delete;

    MpiPlace place() const { return place_; }

private:
    bool owned_ = false;
    MpiPlace place_;
};

} // namespace

bool launchedByMpi() {
    return std::getenv("OMPI_COMM_WORLD_SIZE") != nullptr || std::getenv("PMI_SIZE") != nullptr ||
           std::getenv("PMIX_RANK") != nullptr;
}

MpiPlace startMpi() {
    static MpiSession session;
    return session.place();
}

int readWholeFileFromRankZero(const std::filesystem::path& path, std::string& text) {
    int initialised = 0;
    int finalised = 0;
    MPI_Initialized(&initialised);
    MPI_Finalized(&finalised);
    int size = 1;
    int rank = 0;
    if (initialised && !finalised) {
        MPI_Comm_size(MPI_COMM_WORLD, &size);
        MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    }
    if (size == 1) {
        return readWholeFileOrErrno(path.string(), text);
    }
    long long header[2] = {0, 0}; // errno, length
    if (rank == 0) {
        header[0] = readWholeFileOrErrno(path.string(), text);
        header[1] = header[0] == 0 ? static_cast<long long>(text.size()) : 0;
    }
    MPI_Bcast(header, 2, MPI_LONG_LONG, 0, MPI_COMM_WORLD);
    if (header[0] != 0) {
        return static_cast<int>(header[0]);
    }
    const auto length = static_cast<std::size_t>(header[1]);
    if (rank != 0) {
        text.assign(length, '\0');
    }
    // MPI counts are ints: larger files go in pieces.
    for (std::size_t at = 0; at < length; at += INT_MAX) {
        const int count = static_cast<int>(std::min<std::size_t>(INT_MAX, length - at));
        MPI_Bcast(text.data() + at, count, MPI_CHAR, 0, MPI_COMM_WORLD);
    }
    return 0;
}

} // namespace veldra::engine
