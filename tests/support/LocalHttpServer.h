// LocalHttpServer: a real HTTP/1.1 server on 127.0.0.1 for the client's tests, plain or
// over TLS with a certificate made at start.
//
// Small on purpose: keep-alive connections, bodies framed by Content-Length (read for
// every method, GET included), one thread per connection. Requests are recorded as
// they arrive; handlers run on the server's threads.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

struct RecordedRequest {
    std::string method;
    std::string target;  // path and query, as sent
    std::vector<std::pair<std::string, std::string>> headers;
    bool hasBody = false;  // a Content-Length arrived
    std::string body;

    // The value of the first header of that name (any case); empty when absent.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

struct CannedResponse {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

class LocalHttpServer {
public:
    // HttpsForAnotherName presents a certificate made for "other.example" only: trusted
    // through its CertificateFile(), it still fails the host-name check of localhost.
    enum class Scheme { Http, Https, HttpsForAnotherName };
    using Handler = std::function<CannedResponse(const RecordedRequest&)>;

    explicit LocalHttpServer(Scheme scheme = Scheme::Http);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Answers requests whose path (before any "?") is `path`; the path "*" answers every
    // path without a route of its own. Other paths get 404.
    void Route(const std::string& path, Handler handler);
    void Route(const std::string& path, CannedResponse fixed);
    // Reads requests for `path` and never answers them (until the server stops).
    void RouteSilent(const std::string& path);

    // "http://127.0.0.1:PORT" + path (or https://localhost:PORT for TLS, the name the
    // certificate is made for).
    std::string Url(std::string_view path) const;
    int Port() const { return port_; }
    // The self-signed certificate of a TLS server, as a PEM file; empty for plain HTTP.
    const std::string& CertificateFile() const;
    // The certificate every TLS server of this process presents (made once, on first use).
    static const std::string& TlsCertificateFile();

    std::vector<RecordedRequest> Requests() const;
    int ConnectionsAccepted() const;
    // Responses written whole to their sockets: on loopback they are then in the
    // client's receive buffer.
    int ResponsesSent() const;

    // A port on 127.0.0.1 where nothing listens (connections are refused).
    static int UnusedPort();

private:
    struct Connection;
    struct Tls;
    static const Tls& SharedTls();
    static const Tls& OtherNameTls();
    void AcceptLoop();
    void Serve(Connection& connection);
    std::pair<bool, CannedResponse> Answer(const RecordedRequest& request);

    Scheme scheme_;
    int listener_ = -1;
    int port_ = 0;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    const Tls* tls_ = nullptr;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Handler> routes_;
    std::map<std::string, bool> silent_;
    std::vector<RecordedRequest> requests_;
    std::vector<std::unique_ptr<Connection>> connections_;
    int accepted_ = 0;
    int responsesSent_ = 0;
    std::thread acceptThread_;
};

}  // namespace testing_support
