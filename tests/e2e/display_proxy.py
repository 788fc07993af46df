"""A display of its own in front of a session's X server: it passes every
byte, and every file descriptor, both ways until told to stop taking what its
clients write. A client that writes after that meets a broken pipe at once,
while the events the server sends still reach it: the moment a dying display
catches a client in the middle of a write, made certain.

    proxy = DisplayProxy(x.display)
    app = x.start([binary], env=dict(x.env, DISPLAY=proxy.display))
    proxy.stop_reading()
"""
import os
import socket
import threading

SOCKET_DIR = "/tmp/.X11-unix"


def _socket_path(display):
    return os.path.join(SOCKET_DIR, "X" + display.lstrip(":").split(".")[0])


class DisplayProxy:
    def __init__(self, server_display):
        self.server_path = _socket_path(server_display)
        self.listener, self.path = self._bind_free_display()
        self.display = ":" + self.path[len(os.path.join(SOCKET_DIR, "X")):]
        self.clients = []
        self.servers = []
        self.lock = threading.Lock()
        self.listener.listen(8)
        threading.Thread(target=self._accept, daemon=True).start()

    @staticmethod
    def _bind_free_display():
        # Well above the numbers Xvfb picks for itself; a number in use fails to bind.
        for number in range(600, 700):
            path = os.path.join(SOCKET_DIR, f"X{number}")
            listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                listener.bind(path)
                return listener, path
            except OSError:
                listener.close()
        raise RuntimeError("no free display number for the proxy")

    def _accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(self.server_path)
            with self.lock:
                self.clients.append(client)
                self.servers.append(server)
            threading.Thread(target=self._pump, args=(client, server), daemon=True).start()
            threading.Thread(target=self._pump, args=(server, client), daemon=True).start()

    @staticmethod
    def _pump(source, target):
        # File descriptors travel too: a client's shared-memory pictures are handed over as one.
        try:
            while True:
                data, fds, _, _ = socket.recv_fds(source, 65536, 16)
                if not data:
                    return
                if fds:
                    sent = socket.send_fds(target, [data], fds)
                    for fd in fds:
                        os.close(fd)
                    data = data[sent:]
                if data:
                    target.sendall(data)
        except OSError:
            return

    def stop_reading(self):
        """From now on every write of a client fails with a broken pipe."""
        with self.lock:
            for client in self.clients:
                client.shutdown(socket.SHUT_RD)

    def close(self):
        self.listener.close()
        with self.lock:
            for connection in self.clients + self.servers:
                connection.close()
        try:
            os.unlink(self.path)
        except FileNotFoundError:
            pass
