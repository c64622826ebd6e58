// The reading end of a fuzz target's socket pair as the base's sockets are: non-blocking through
// the Windows socket layer (whose header must not meet the POSIX socket headers in one file).
#include "w32/winsock.h"

namespace fuzzsock {

void MakeNonBlocking(int socket) {
    u_long on = 1;
    ioctlsocket(static_cast<SOCKET>(socket), FIONBIO, &on);
}

void Close(int socket) { closesocket(static_cast<SOCKET>(socket)); }

}  // namespace fuzzsock
