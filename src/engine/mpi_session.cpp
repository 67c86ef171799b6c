#include "engine/mpi_session.h"

#include "engine/linear_solver.h"

#include <mpi.h>

#include <cstdlib>

namespace veldra::engine {

namespace {

class MpiSession {
public:
    MpiSession() {
        int initialised = 0;
        MPI_Initialized(&initialised);
        if (!initialised) {
            if (!launchedByMpi()) {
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

} // namespace veldra::engine
