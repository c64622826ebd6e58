#pragma once
// The socket calls on this machine's side, in plain types (the Winsock structures have the same
// byte layout as this machine's for IPv4). Each answers like its Winsock call and sets the
// Winsock error code as the thread's last error on failure.
#include <sys/select.h>

#include <cstdint>
#include <string>
#include <vector>

namespace w32::net {

std::intptr_t open_socket(int af, int type, int protocol);  // -1 on failure
int bind_socket(int fd, const void* addr, int len);
int listen_socket(int fd, int backlog);
std::intptr_t accept_socket(int fd, void* addr, int* len);
int connect_socket(int fd, const void* addr, int len);
int send_bytes(int fd, const char* buf, int len, int flags);
int recv_bytes(int fd, char* buf, int len, int flags);
int close_socket(int fd);
int shutdown_socket(int fd, int how);
int socket_name(int fd, void* addr, int* len);
int set_option(int fd, int level, int name, const char* value, int len);
int set_nonblocking(int fd, bool on);
int bytes_readable(int fd, unsigned long* count);
int select_sockets(fd_set* r, fd_set* w, fd_set* e, const timeval* timeout);
// IPv4 addresses (network order) of a name; false with the Winsock error set.
bool resolve(const char* name, std::vector<std::uint32_t>* addrs, std::string* canonical);

}  // namespace w32::net
