// The publisher's five servers, played by one HTTP(S) server on loopback.
#include "support/publisher/publisher.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <utility>

#include "services/files/json.h"
#include "support/publisher/answer.h"
#include "support/publisher/http_server.h"
#include "support/publisher/tls_identity.h"

namespace test {
namespace {

constexpr char kDirectoryPath[] = "get/urls";
constexpr char kPreDownloadPath[] = "pre_download";
constexpr char kTrackPath[] = "track/json_track";
constexpr char kAttributionPath[] = "v1/adjust";
constexpr char kPublicIpPath[] = "ip";

// Shared, so that an answer under way survives the publishing of something else.
using Content = std::shared_ptr<const std::string>;

Content MakeContent(std::string bytes) { return std::make_shared<const std::string>(std::move(bytes)); }

std::string FolderOf(Product product) {
  return product == Product::kLauncher ? "launcher/" : product == Product::kGame ? "game/" : "predownload/";
}

bool Matches(const Request& request, const std::string& match) { return request.path.find(match) != std::string::npos; }

}  // namespace

class Publisher::Impl {
 public:
  explicit Impl(const PublisherOptions& options)
      : identity(options.tls ? std::make_unique<TlsIdentity>(options.certificateIp) : nullptr) {
    // No request is handled before the server knows its own address.
    const std::lock_guard lock(mutex);
    server.emplace(options.port, identity ? identity->context() : nullptr,
                   [this](const Request& request, Connection& connection) { return Handle(request, connection); });
    baseUrl = (identity ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(server->port()) + "/";
  }

  Content FindFile(const std::string& path) const {
    const auto found = files.find(path);
    return found == files.end() ? nullptr : found->second;
  }

  void Withdraw(Product product) {
    std::erase_if(files, [folder = FolderOf(product)](const auto& file) { return file.first.starts_with(folder); });
    published.erase(product);
  }

  const std::unique_ptr<TlsIdentity> identity;
  std::string baseUrl;

  std::mutex mutex;
  std::condition_variable requestArrived;
  std::map<std::string, Content> files;
  std::set<Product> published;
  DirectoryOptions directory;
  // Each fault, when the last answer under it began its bursts, and what draws its delays.
  struct FaultInForce {
    Fault fault;
    std::optional<std::chrono::steady_clock::time_point> lastBursts{};
    std::mt19937 delays{fault.delaySeed};
  };
  std::vector<FaultInForce> faults;
  std::atomic<int> faultEpoch = 0;
  std::vector<Request> requests;
  // How many requests ClearRequests has let go, so that an answer that ends finds its request by its number.
  size_t requestsCleared = 0;

  // Last, so that its threads end before the rest goes.
  std::optional<HttpServer> server;

 private:
  bool Handle(const Request& request, Connection& connection) {
    std::unique_lock lock(mutex);
    const size_t number = requestsCleared + requests.size();
    requests.push_back(request);
    requests.back().received = std::chrono::steady_clock::now();
    const Content content = FindContent(request.path.substr(request.path.starts_with('/') ? 1 : 0));
    const FaultTaken taken = TakeFault(requests.back());
    const int epoch = faultEpoch;
    lock.unlock();
    requestArrived.notify_all();
    const bool whole = SendAnswer(
        connection, request, content.get(), taken.fault, [&] { return faultEpoch == epoch; }, taken.begin,
        taken.paceStart);
    if (!whole) return false;
    const std::chrono::steady_clock::time_point answered = std::chrono::steady_clock::now();
    lock.lock();
    if (number >= requestsCleared) requests[number - requestsCleared].answered = answered;
    return true;
  }

  Content FindContent(const std::string& path) const {
    if (Content file = FindFile(path)) return file;
    if (path == kDirectoryPath) return MakeContent(DirectoryAnswer());
    if (path == kPreDownloadPath) return MakeContent(PreDownloadAnswer());
    if (path == kPublicIpPath) return MakeContent(std::string(kPublicIp) + "\n");
    if (path == kTrackPath || path == kAttributionPath) return MakeContent("{}");
    return nullptr;
  }

  // The fault that applies to a request, when its answer may begin, and when its paced body may.
  struct FaultTaken {
    Fault fault;
    std::chrono::steady_clock::time_point begin;
    std::chrono::steady_clock::time_point paceStart;
  };
  FaultTaken TakeFault(const Request& request) {
    for (auto& [fault, last_bursts, delays] : faults) {
      if (fault.times == 0 || !Matches(request, fault.match)) continue;
      if (fault.skip > 0) {
        --fault.skip;
        continue;
      }
      if (fault.times != Fault::kAlways) --fault.times;
      const std::chrono::milliseconds delay(std::uniform_int_distribution<int64_t>(
          fault.delay.count(), std::max(fault.delay, fault.delayUpTo).count())(delays));
      std::chrono::steady_clock::time_point start = request.received;
      if (fault.bursts && fault.burstsApart.count() > 0) {
        if (last_bursts) start = std::max(start, *last_bursts + fault.burstsApart);
        last_bursts = start;
      }
      return {fault, request.received + delay, start};
    }
    return {{}, request.received, request.received};
  }

  Json::Value ContentServers(Product product) const {
    Json::Value servers(Json::arrayValue);
    const auto append = [&](const std::vector<std::string>& urls) {
      for (const std::string& url : urls) servers.append(url.find("://") == std::string::npos ? baseUrl + url : url);
    };
    append(directory.firstContentServers);
    servers.append(baseUrl + FolderOf(product));
    append(directory.lastContentServers);
    return servers;
  }

  std::string DirectoryAnswer() const {
    Json::Value others;
    others["DlcAddr"] = ContentServers(Product::kLauncher);
    others["PatchOption"] = directory.patchOption;
    others["UseWebExtraParam"] = directory.useWebExtraParam;
    others["PreDlcCheck"] = directory.preDlcCheck;
    if (directory.forceUpdateLauncher) others["ForceUpdateLauncher"] = "1";
    if (!directory.activityAddr.empty()) others["ActivityAddr"] = directory.activityAddr;
    if (const std::optional<Json::Value> value = ParseJson(directory.transToGame)) others["TransToGame"] = *value;
    if (directory.preDownloadInDirectory && published.contains(Product::kPreDownload)) {
      others["PreDlcAddr"] = ContentServers(Product::kPreDownload);
    }

    Json::Value answer;
    answer["DlcAddr"] = ContentServers(Product::kGame);
    answer["Others"] = ToCompactJson(others);
    const Content map = FindFile(FolderOf(Product::kGame) + VersionMapName(Product::kGame));
    if (!directory.carriedGameMap.empty()) {
      answer["CDN"] = directory.carriedGameMap;
    } else if (directory.carryGameMap && map) {
      answer["CDN"] = *map;
    }
    return ToCompactJson(answer);
  }

  std::string PreDownloadAnswer() const {
    Json::Value answer;
    answer["info"] = Json::arrayValue;
    if (directory.preDownloadInQuery && published.contains(Product::kPreDownload)) {
      Json::Value info;
      info["CN_pc_addr"] = ContentServers(Product::kPreDownload);
      answer["info"].append(ToCompactJson(info));
    }
    return ToCompactJson(answer);
  }
};

Publisher::Publisher(const PublisherOptions& options) : impl_(std::make_unique<Impl>(options)) {}

Publisher::~Publisher() = default;

bool Publisher::IsListening() const { return impl_->server->port() != 0; }

bool Publisher::TrustCertificate() { return impl_->identity && impl_->identity->Trust(); }

std::string Publisher::Url(const std::string& path) const { return impl_->baseUrl + path; }
std::string Publisher::DirectoryUrl() const { return Url(); }
std::string Publisher::ContentUrl(Product product) const { return Url(FolderOf(product)); }
std::string Publisher::TrackUrl() const { return Url(kTrackPath) + "?token=test"; }
std::string Publisher::AttributionUrl() const { return Url(kAttributionPath); }
std::string Publisher::PublicIpUrl() const { return Url(kPublicIpPath); }

void Publisher::Publish(Product product, const Release& release) {
  FileSet served = MakeServerFiles(product, release);
  const std::lock_guard lock(impl_->mutex);
  impl_->Withdraw(product);
  for (auto& [path, bytes] : served) impl_->files[FolderOf(product) + path] = MakeContent(std::move(bytes));
  impl_->published.insert(product);
}

void Publisher::Withdraw(Product product) {
  const std::lock_guard lock(impl_->mutex);
  impl_->Withdraw(product);
}

void Publisher::SetDirectoryOptions(const DirectoryOptions& options) {
  const std::lock_guard lock(impl_->mutex);
  impl_->directory = options;
}

void Publisher::SetFile(const std::string& path, std::string content) {
  const std::lock_guard lock(impl_->mutex);
  impl_->files[path] = MakeContent(std::move(content));
}

void Publisher::RemoveFile(const std::string& path) {
  const std::lock_guard lock(impl_->mutex);
  impl_->files.erase(path);
}

std::optional<std::string> Publisher::GetFile(const std::string& path) const {
  const std::lock_guard lock(impl_->mutex);
  const Content content = impl_->FindFile(path);
  return content ? std::optional(*content) : std::nullopt;
}

void Publisher::AddFault(Fault fault) {
  const std::lock_guard lock(impl_->mutex);
  impl_->faults.push_back({std::move(fault)});
}

void Publisher::ClearFaults() {
  const std::lock_guard lock(impl_->mutex);
  impl_->faults.clear();
  ++impl_->faultEpoch;
}

std::vector<Request> Publisher::Requests(const std::string& match) const {
  const std::lock_guard lock(impl_->mutex);
  std::vector<Request> found;
  for (const Request& request : impl_->requests) {
    if (Matches(request, match)) found.push_back(request);
  }
  return found;
}

bool Publisher::WaitForRequests(const std::string& match, size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->requestArrived.wait_for(lock, timeout, [&] {
    const auto matches = [&](const Request& request) { return Matches(request, match); };
    return std::cmp_greater_equal(std::ranges::count_if(impl_->requests, matches), count);
  });
}

std::vector<std::string> Publisher::Events() const {
  std::vector<std::string> bodies;
  for (const Request& request : Requests(kTrackPath)) bodies.push_back(request.body);
  return bodies;
}

std::vector<std::string> Publisher::Attributions() const {
  std::vector<std::string> queries;
  for (const Request& request : Requests(kAttributionPath)) queries.push_back(request.query);
  return queries;
}

void Publisher::ClearRequests() {
  const std::lock_guard lock(impl_->mutex);
  impl_->requestsCleared += impl_->requests.size();
  impl_->requests.clear();
}

// No system hands out port 1, and nothing listens there.
std::string DeadServerUrl() { return "http://127.0.0.1:1/"; }

}  // namespace test
