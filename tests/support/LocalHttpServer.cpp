// LocalHttpServer: sockets, a minimal HTTP/1.1 reader and writer, and OpenSSL for TLS.
#include "support/LocalHttpServer.h"

#include "support/TempDirectory.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace testing_support {

namespace {

// Runs a small HTTP/1.1 server on the loopback address, with one thread accepting connections and
// one more serving each connection. A serving thread does the TLS handshake if needed, then
// repeatedly reads a request into its buffer, has Answer record it and pick a handler, and writes
// the response. Routes, recorded requests, counters and the connection list are shared with the
// test's thread under one mutex, but handlers run without it. Shutdown sets a flag, wakes blocked
// threads through socket shutdown, a condition variable and a pipe, and joins them before closing
// descriptors. Certificates are made once per process and shared between servers.
bool NamesEqual(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// Strips spaces and tabs at both ends and returns a view into the caller's text, which must
// outlive the result.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Status codes outside this list still get a phrase, so a canned 418 goes out as "418 Status".
const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

}  // namespace

std::string RecordedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (NamesEqual(key, name)) return value;
    }
    return {};
}

bool RecordedRequest::HasHeader(std::string_view name) const {
    return std::ranges::any_of(headers, [&](const auto& field) { return NamesEqual(field.first, name); });
}

// A self-signed certificate for `host` (and `altNames`) that is its own CA, made once
// per process so that a settings file can name it before any server starts.
struct LocalHttpServer::Tls {
    // Declared before certificateFile, whose initialiser builds a path inside this directory.
    TempDirectory directory;
    std::string certificateFile;
    SSL_CTX* context = nullptr;

    Tls(const char* host, const char* altNames)
        : certificateFile((directory / (std::string(host) + ".pem")).string()) {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        // X.509 counts versions from zero, so 2 means version 3, which extensions require.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Validity starts an hour in the past and ends a day ahead, so a small clock difference
        // does not make the certificate not yet valid.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(host), -1, -1, 0);
        // Issuer and subject are the same name, and the certificate is signed with its own key
        // below, so a client can use the one PEM file as its CA.
        X509_set_issuer_name(certificate, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, certificate, certificate, nullptr, nullptr, 0);
        for (const auto& [id, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                        std::pair{NID_subject_alt_name, altNames},
                                        std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"}}) {
            // X509_add_ext stores a copy of the extension, so this one is freed in each round.
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &v3, id, value);
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // Signing comes after the fields and extensions are set, because the signature covers
        // them.
        X509_sign(certificate, key, EVP_sha256());

        std::FILE* file = std::fopen(certificateFile.c_str(), "wb");
        if (!file) throw std::runtime_error("LocalHttpServer: cannot write " + certificateFile);
        // Only the certificate goes to disk; the private key stays in memory.
        PEM_write_X509(file, certificate);
        std::fclose(file);

        context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context, certificate);
        SSL_CTX_use_PrivateKey(context, key);
        // The context holds its own references to certificate and key, so the local ones are
        // released here.
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    ~Tls() { SSL_CTX_free(context); }
};

// The buffer outlives a single request: bytes read beyond one request stay here as the start of
// the next. The serving thread sets ssl, and the server's destructor frees it after joining that
// thread.
struct LocalHttpServer::Connection {
    int socket = -1;
    SSL* ssl = nullptr;
    std::thread thread;
    std::string buffer;

    // Appends whatever one receive delivers, which may be part of a request or more than one.
    // False means the peer closed or the read failed, and the serving loop then ends.
    bool Read() {
        char chunk[16 * 1024];
        const long n = ssl ? SSL_read(ssl, chunk, sizeof chunk) : ::recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    // A send may take only part of the bytes, so the view shrinks by what was taken until nothing
    // is left. True means the whole text was handed to the socket.
    bool Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const long n = ssl ? SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size()))
                               : ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
};

const LocalHttpServer::Tls& LocalHttpServer::SharedTls() {
    // A function-local static is built once even when several threads get here together, and it
    // stays until the process ends, so servers can keep a plain pointer to it.
    static const Tls tls("localhost", "DNS:localhost,IP:127.0.0.1");
    return tls;
}

const LocalHttpServer::Tls& LocalHttpServer::OtherNameTls() {
    static const Tls tls("other.example", "DNS:other.example");
    return tls;
}

const std::string& LocalHttpServer::TlsCertificateFile() { return SharedTls().certificateFile; }

const std::string& LocalHttpServer::CertificateFile() const {
    // Gives the returned reference something lasting to refer to when there is no TLS.
    static const std::string none;
    return tls_ ? tls_->certificateFile : none;
}

LocalHttpServer::LocalHttpServer(Scheme scheme) : scheme_(scheme) {
    // TLS writes go through write(2), not send with MSG_NOSIGNAL: a client that has gone
    // would otherwise kill the whole test program instead of failing one test.
    [[maybe_unused]] static const bool pipeIgnored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    if (scheme_ == Scheme::Https) tls_ = &SharedTls();
    if (scheme_ == Scheme::HttpsForAnotherName) tls_ = &OtherNameTls();
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one at bind; getsockname then reads back which
    // it was. Servers can thus run side by side without agreeing on ports.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    int wake[2];
    if (::pipe(wake) != 0) throw std::runtime_error("LocalHttpServer: no pipe");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    // Started last, because the loop uses the listener and the read end of the pipe at once.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

// The order matters: set the flag, unblock the threads, join the accept thread, then join each
// connection's thread before freeing what it used.
LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Shutdown ends blocked reads and writes but keeps the descriptor open, so its number
        // cannot be reused while the serving thread still holds it.
        for (auto& connection : connections_) ::shutdown(connection->socket, SHUT_RDWR);
    }
    // Releases the threads that Answer keeps waiting on silent routes.
    stopped_.notify_all();
    const char byte = 0;
    [[maybe_unused]] const auto ignored = ::write(wakeWrite_, &byte, 1);
    // Only the accept thread adds connections, so after this join the list no longer changes and
    // is walked without the lock. Holding the lock here could block serving threads that need it
    // to finish.
    acceptThread_.join();
    for (auto& connection : connections_) {
        connection->thread.join();
        if (connection->ssl) SSL_free(connection->ssl);
        ::close(connection->socket);
    }
    ::close(listener_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

void LocalHttpServer::Route(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(handler);
}

void LocalHttpServer::Route(const std::string& path, CannedResponse fixed) {
    // The lambda keeps its own copy of the response and returns a fresh copy for each request.
    Route(path, [fixed](const RecordedRequest&) { return fixed; });
}

void LocalHttpServer::RouteSilent(const std::string& path) {
    std::lock_guard lock(mutex_);
    silent_[path] = true;
}

std::string LocalHttpServer::Url(std::string_view path) const {
    // Both TLS schemes use localhost in the address, which is what makes the certificate for
    // another name fail the host check.
    const std::string host = tls_ ? "https://localhost:" : "http://127.0.0.1:";
    return host + std::to_string(port_) + std::string(path);
}

std::vector<RecordedRequest> LocalHttpServer::Requests() const {
    // Returns a copy made under the lock, so the caller can read it while further requests arrive.
    std::lock_guard lock(mutex_);
    return requests_;
}

int LocalHttpServer::ConnectionsAccepted() const {
    std::lock_guard lock(mutex_);
    return accepted_;
}

int LocalHttpServer::ResponsesSent() const {
    std::lock_guard lock(mutex_);
    return responsesSent_;
}

// Binds to port 0 to learn a free port and closes the socket without ever listening on it.
int LocalHttpServer::UnusedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);  // nothing listens there now
    return ntohs(address.sin_port);
}

void LocalHttpServer::AcceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        // Waits without a timeout on both descriptors; a failed wait, such as one interrupted by a
        // signal, is tried again.
        if (::poll(fds, 2, -1) < 0) continue;
        // The pipe is looked at before the listener, so a stop request wins over a client that
        // arrives at the same moment.
        if (fds[1].revents) return;
        const int socket = ::accept(listener_, nullptr, nullptr);
        if (socket < 0) continue;
        // A small write waiting for the client's delayed acknowledgement (Nagle) would be
        // counted as sent while it has not left.
        const int noDelay = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        std::lock_guard lock(mutex_);
        // The destructor sets the flag and shuts down the listed sockets under this same lock. A
        // socket accepted after that would miss the shutdown, so it is closed here and never
        // listed.
        if (stopping_) {
            ::close(socket);
            return;
        }
        ++accepted_;
        auto connection = std::make_unique<Connection>();
        connection->socket = socket;
        // The list owns the connection through a pointer, so this reference stays valid when the
        // vector grows and moves its elements.
        Connection& ref = *connection;
        connections_.push_back(std::move(connection));
        // The thread is assigned while the lock is still held, and it needs that lock itself only
        // once it has a request to answer.
        ref.thread = std::thread([this, &ref] { Serve(ref); });
    }
}

// The flag in the result says whether to respond at all; it is false only for a silent route, once
// the server is stopping.
std::pair<bool, CannedResponse> LocalHttpServer::Answer(const RecordedRequest& request) {
    // The query plays no part in routing: "/a?b=1" looks up "/a". Without a "?", find gives npos
    // and substr keeps the whole target.
    const std::string path = request.target.substr(0, request.target.find('?'));
    Handler handler;
    {
        std::unique_lock lock(mutex_);
        // Recorded before routing, so requests to silent and unknown paths show up in Requests
        // too.
        requests_.push_back(request);
        if (silent_.contains(path)) {
            // The wait gives up the mutex while it blocks, so other connections go on being
            // served.
            stopped_.wait(lock, [this] { return stopping_; });
            return {false, {}};
        }
        if (auto it = routes_.find(path); it != routes_.end()) {
            // The handler is copied so that it can run after the lock is released; it may then
            // call Route or Requests on this server without blocking on the mutex.
            handler = it->second;
        } else if (auto any = routes_.find("*"); any != routes_.end()) {
            handler = any->second;
        }
    }
    if (!handler) return {true, CannedResponse{404, "no route for " + path, {}}};
    return {true, handler(request)};
}

// Serves one connection until the peer closes, reading or writing fails, or Answer declines to
// respond. Returning leaves the socket and the TLS state for the destructor to release.
void LocalHttpServer::Serve(Connection& connection) {
    if (tls_) {
        connection.ssl = SSL_new(tls_->context);
        SSL_set_fd(connection.ssl, connection.socket);
        // The handshake runs on this connection's own thread, so a slow or refusing client does
        // not hold up the accept loop.
        if (SSL_accept(connection.ssl) != 1) return;
    }
    for (;;) {
        std::size_t headEnd;
        // The buffer is searched before reading, since a previous read may already have brought in
        // the next head.
        while ((headEnd = connection.buffer.find("\r\n\r\n")) == std::string::npos) {
            if (!connection.Read()) return;
        }
        RecordedRequest request;
        std::string_view head(connection.buffer.data(), headEnd);
        const std::size_t lineEnd = head.find("\r\n");
        std::string_view requestLine = head.substr(0, lineEnd);
        const std::size_t firstSpace = requestLine.find(' ');
        const std::size_t secondSpace = requestLine.find(' ', firstSpace + 1);
        request.method = requestLine.substr(0, firstSpace);
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 10 - 3 - 1 =
        // 6 characters from index 4, "/a?b=1".
        request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        std::string_view rest =
            lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
        while (!rest.empty()) {
            const std::size_t end = rest.find("\r\n");
            const std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
            const std::size_t colon = line.find(':');
            // A line without a colon is not a header field and is skipped.
            if (colon == std::string_view::npos) continue;
            request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
        }
        // The head is erased only now, because the views above point into this buffer while the
        // request holds copies. The extra 4 covers the blank-line marker.
        connection.buffer.erase(0, headEnd + 4);
        if (request.HasHeader("Content-Length")) {
            request.hasBody = true;
            const std::size_t length = std::stoul(request.Header("Content-Length"));
            // Part or all of the body may have come with the head, so only what is lacking is
            // read.
            while (connection.buffer.size() < length) {
                if (!connection.Read()) return;
            }
            request.body = connection.buffer.substr(0, length);
            connection.buffer.erase(0, length);
        }

        const auto [answers, response] = Answer(request);
        if (!answers) return;
        std::string out =
            "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
        for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
        // A 204 response has no body, so neither a length nor the canned body text is sent for it.
        if (response.status != 204) out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        out += "\r\n";
        if (response.status != 204) out += response.body;
        if (!connection.Write(out)) return;
        // Counted only after the full write succeeded; the lock is released at the end of each
        // round, before the next blocking read.
        std::lock_guard lock(mutex_);
        ++responsesSent_;
    }
}

}  // namespace testing_support
