// The publisher's five servers, played by one HTTP(S) server on loopback.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/publisher/fault.h"
#include "support/publisher/release.h"
#include "support/publisher/request.h"

namespace test {

// The port of the addresses in a build that was not configured with others.
constexpr uint16_t kDefaultPublisherPort = 18480;

struct PublisherOptions {
  uint16_t port = 0;  // 0: any free port.
  // HTTPS, with a certificate made on the spot that nobody trusts until TrustCertificate.
  bool tls = false;
  std::string certificateIp = "127.0.0.1";
};

// What the directory says besides the addresses of the content servers.
struct DirectoryOptions {
  int patchOption = 0;
  bool useWebExtraParam = false;
  bool preDlcCheck = false;
  bool forceUpdateLauncher = false;
  std::string activityAddr{};
  std::string transToGame{};  // A JSON text. Empty: left out.
  // Carries the game's version map in the answer.
  bool carryGameMap = false;
  // Carried in place of the served map, as by a directory that is ahead of the content servers or behind them.
  std::string carriedGameMap{};
  // Where a published pre-download is announced.
  bool preDownloadInQuery = true;
  bool preDownloadInDirectory = true;
  // Base addresses that are listed before and after this publisher's own, for example DeadServerUrl(). One without a
  // scheme is a folder of this publisher's, such as "lagging/": a mirror that has nothing yet and answers 404 to
  // everything, or one that a fault makes silent.
  std::vector<std::string> firstContentServers{};
  std::vector<std::string> lastContentServers{};
};

// Serves from threads of its own while it lives. Every operation may be called from any thread.
class Publisher {
 public:
  static constexpr char kPublicIp[] = "203.0.113.7";

  explicit Publisher(const PublisherOptions& options = {});
  ~Publisher();

  // False when the port was taken.
  bool IsListening() const;
  // Adds the certificate to the Windows trust store for as long as the publisher lives.
  bool TrustCertificate();

  // "http://127.0.0.1:<port>/" followed by `path`.
  std::string Url(const std::string& path = "") const;
  std::string DirectoryUrl() const;
  // The base address of a product: Url("launcher/"), Url("game/") or Url("predownload/").
  std::string ContentUrl(Product product) const;
  std::string TrackUrl() const;
  std::string AttributionUrl() const;
  std::string PublicIpUrl() const;

  // Replaces, in one step, whatever was published for `product`.
  void Publish(Product product, const Release& release);
  void Withdraw(Product product);
  void SetDirectoryOptions(const DirectoryOptions& options);

  // Single files, by their path below Url(): "game/version_map.txt". No map is brought up to date.
  void SetFile(const std::string& path, std::string content);
  void RemoveFile(const std::string& path);
  std::optional<std::string> GetFile(const std::string& path) const;

  // A request suffers the first fault, in the order of adding, that still applies to it.
  void AddFault(Fault fault);
  // Also lets stalled and throttled answers run to their end.
  void ClearFaults();

  // The requests so far whose decoded path contains `match`, oldest first.
  std::vector<Request> Requests(const std::string& match = "") const;
  // Blocks until there are `count` of them; false when that takes longer than `timeout`.
  bool WaitForRequests(const std::string& match, size_t count = 1,
                       std::chrono::milliseconds timeout = std::chrono::seconds(60)) const;
  // The JSON bodies that the event collector has received.
  std::vector<std::string> Events() const;
  // The decoded queries that the attribution endpoint has received.
  std::vector<std::string> Attributions() const;
  void ClearRequests();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// A loopback base address that refuses every connection.
std::string DeadServerUrl();

}  // namespace test
