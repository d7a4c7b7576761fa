// HttpClient over libcurl's multi interface, polled from the routine stage.
//
// [SECTION] transfer: one easy handle and what it reads and writes
// [SECTION] extra certificates: the setting's PEM file added to the system's store
// [SECTION] client: start, poll, deliver
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>  // the extra CA file goes into libcurl's OpenSSL context
#include <openssl/x509.h>

#include <map>
#include <mutex>
#include <vector>

#include "BodyLimit.h"
#include "FinishedTransfers.h"
#include "ResponseReader.h"
#include "engine/core/FaultBoundary.h"
#include "engine/core/Log.h"
#include "engine/platform/PackageFiles.h"

namespace engine {

// [SECTION] transfer ------------------------------------------------------------------

namespace {

struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    HttpClient::Completion onDone;
    ResponseReader reader;
    char errorText[CURL_ERROR_SIZE] = {};
    CURLcode result = CURLE_OK;
    bool finished = false;
};

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* context) {
    static_cast<Transfer*>(context)->reader.HeaderLine({data, size * count});
    return size * count;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* context) {
    // Any other count than the one given stops the transfer; libcurl then closes the
    // connection rather than read the rest of the body into nowhere.
    return static_cast<Transfer*>(context)->reader.BodyChunk({data, size * count}) ? size * count : 0;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A name and value that cannot break out of their header line.
bool IsSafeField(const HttpHeaders::Field& field) {
    return !field.first.empty() && !HasLineBreak(field.first) && !HasLineBreak(field.second) &&
           field.first.find(':') == std::string::npos;
}

// [SECTION] extra certificates ----------------------------------------------------------

// The certificates of each extra CA file, read once per path.
class ExtraCertificates {
public:
    ~ExtraCertificates() {
        for (auto& [path, certificates] : byPath_) {
            for (X509* certificate : certificates) X509_free(certificate);
        }
    }

    const std::vector<X509*>& For(const std::string& path) {
        auto [it, inserted] = byPath_.try_emplace(path);
        if (inserted) it->second = Read(path);
        return it->second;
    }

private:
    static std::vector<X509*> Read(const std::string& path) {
        std::vector<X509*> certificates;
        std::string pem;
        std::string problem;
        if (!PackageFiles::Read(path, pem, &problem)) {
            Log::Error("HttpClient: cannot read the extra CA file: " + problem);
            return certificates;
        }
        BIO* file = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        while (X509* certificate = PEM_read_bio_X509(file, nullptr, nullptr, nullptr))
            certificates.push_back(certificate);
        BIO_free(file);
        if (certificates.empty()) Log::Error("HttpClient: no certificate in the extra CA file " + path);
        return certificates;
    }

    std::map<std::string, std::vector<X509*>> byPath_;
};

CURLcode AddExtraCertificates(CURL*, void* sslContext, void* certificates) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    for (X509* certificate : *static_cast<const std::vector<X509*>*>(certificates)) {
        X509_STORE_add_cert(store, certificate);  // a certificate already present is no error
    }
    return CURLE_OK;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// [SECTION] client ----------------------------------------------------------------------

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> active;
    std::vector<CURL*> idleHandles;  // reset and reused: a handle keeps its buffers
    std::vector<std::unique_ptr<Transfer>> delivering;
    ExtraCertificates extraCertificates;

    void Configure(Transfer& transfer);
    void Release(Transfer& transfer);
};

HttpClient::HttpClient(Engine& engine) : EngineService(engine), impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& transfer : impl_->active) impl_->Release(*transfer);
    for (CURL* easy : impl_->idleHandles) curl_easy_cleanup(easy);
    curl_multi_cleanup(impl_->multi);
}

int HttpClient::InFlight() const { return static_cast<int>(impl_->active.size()); }

void HttpClient::Impl::Configure(Transfer& t) {
    CURL* easy = t.easy;
    const HttpRequest& request = t.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // Signals would interrupt the game's own threads; time-outs then rely on the poll.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A URL from a server or a user must not read local files or speak other protocols.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    t.reader.LimitBody(request.maxBodyBytes);
    if (!request.extraCaFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &AddExtraCertificates);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &extraCertificates.For(request.extraCaFile));
    }
    if (request.body) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body->data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    }

    // libcurl adds a form Content-Type to bodies and an Expect: 100-continue to large
    // ones (a wasted round trip); an empty "Name:" entry removes a header of its own.
    curl_slist* list = nullptr;
    bool hasContentType = false;
    for (const HttpHeaders::Field& field : request.headers) {
        if (!IsSafeField(field)) {
            Log::Error("HttpClient: header \"" +
                       (HasLineBreak(field.first) ? std::string("?") : field.first) +
                       "\" not sent: its name or value holds a line break");
            continue;
        }
        hasContentType = hasContentType || HttpHeaders::NamesEqual(field.first, "Content-Type");
        // "Name;" is libcurl's way of sending a header with an empty value.
        const std::string line = field.second.empty() ? field.first + ";" : field.first + ": " + field.second;
        list = curl_slist_append(list, line.c_str());
    }
    if (!hasContentType) list = curl_slist_append(list, "Content-Type:");
    list = curl_slist_append(list, "Expect:");
    t.headerList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
}

void HttpClient::Impl::Release(Transfer& t) {
    curl_multi_remove_handle(multi, t.easy);
    curl_slist_free_all(t.headerList);
    t.headerList = nullptr;
    curl_easy_reset(t.easy);
    idleHandles.push_back(t.easy);
    t.easy = nullptr;
}

void HttpClient::Send(HttpRequest request, Completion onDone) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    if (impl_->idleHandles.empty()) {
        transfer->easy = curl_easy_init();
    } else {
        transfer->easy = impl_->idleHandles.back();
        impl_->idleHandles.pop_back();
    }
    impl_->Configure(*transfer);
    curl_multi_add_handle(impl_->multi, transfer->easy);
    impl_->active.push_back(std::move(transfer));
    // Start connecting and sending now: the answer can then be in by the next frame.
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
}

void HttpClient::RoutineStage() {
    if (impl_->active.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int queued = 0;
    bool anyFinished = false;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->result = message->data.result;
        transfer->finished = true;
        anyFinished = true;
    }
    if (!anyFinished) return;
    DeliverFinished(impl_->active, impl_->delivering, [this](Transfer& transfer) {
        const bool overLimit = transfer.reader.BodyOverLimit();
        HttpResponse response = transfer.reader.Take();
        response.completed = transfer.result == CURLE_OK;
        if (overLimit) {
            response.error = BodyOverLimitError(transfer.request.maxBodyBytes);
        } else if (!response.completed) {
            response.error =
                transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(transfer.result);
        }
        impl_->Release(transfer);
        if (transfer.onDone) InvokeCallback({"transfer completion"}, [&] { transfer.onDone(response); });
    });
}

}  // namespace engine
