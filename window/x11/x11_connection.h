#pragma once

// The running application's X connection, looked up here only.

#include <cstdlib>
#include <memory>

struct xcb_connection_t;

namespace palette {

// Null unless the application runs on X through xcb.
xcb_connection_t* X11Connection();

// A reply from the server, freed with the C library's free() as xcb asks.
struct FreeX11Reply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using X11Reply = std::unique_ptr<Reply, FreeX11Reply>;

} // namespace palette
