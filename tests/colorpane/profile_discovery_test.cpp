// Profile discovery: which device URIs lead to a walk of the printer's
// profile table, the request the helper program receives, that the previous
// list is kept first, and Bonjour printers resolved through a real Avahi
// daemon.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "avahi_fixture.h"
#include "pane_fixture.h"
#include "pdk/netservice.h"
#include "pdk/system_root.h"

namespace panetest {
namespace {

using Request = std::vector<std::string>;

constexpr const char* kTableRoot = "1.3.6.1.4.1.32473.1.1.1.1.6.13.1.1";
constexpr const char* kPublishedUri = "dnssd://Office%20Printer._printer._tcp.local./?bidi";

std::string userName() {
  const passwd* pw = ::getpwuid(::getuid());
  return pw ? pw->pw_name : "";
}

// The request of a walk of `host`, as the relay receives it.
Request walkRequest(const std::string& host) {
  return {"mibwalk_XPC", "TLQ770-1", userName(), "snmpwalk", "-Os", "-c", "public", "-v", "1", host, kTableRoot};
}

class DiscoveryTest : public PaneTest {
 protected:
  // Place a helper program that logs each request's arguments and answers
  // as the relay does: the writability test with `writable`, the walk with
  // `walkResult`, anything else with success.
  void installHelper(bool writable = true, int walkResult = 0) {
    const std::string path = pdk::systemPath(pdk::kHelperProgram);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "#!/bin/sh\n"
                        << "for a in \"$@\"; do printf '%s\\037' \"$a\"; done >> '" << log() << "'\n"
                        << "echo >> '" << log() << "'\n"
                        << "case \"$1\" in\n"
                        << "  znPListIsAdminProfile_XPC) echo \"$1=" << (writable ? "TRUE" : "FALSE") << "\" ;;\n"
                        << "  mibwalk_XPC) echo \"$1=iRet=" << walkResult << "\" ;;\n"
                        << "  *) echo \"$1=TRUE\" ;;\n"
                        << "esac\n";
    ::chmod(path.c_str(), 0755);
  }

  // Every request the helper program received, in order.
  std::vector<Request> requests() const {
    std::vector<Request> all;
    std::ifstream in(log());
    for (std::string line; std::getline(in, line);) {
      Request args;
      std::stringstream fields(line);
      for (std::string arg; std::getline(fields, arg, '\037');) args.push_back(arg);
      all.push_back(args);
    }
    return all;
  }

  std::vector<Request> requestsNamed(const std::string& operation) const {
    std::vector<Request> named;
    for (auto& r : requests())
      if (!r.empty() && r[0] == operation) named.push_back(r);
    return named;
  }

  // Run the discovery for a printer whose device URI is `uri`.
  int32_t discover(const std::string& uri) {
    session_.currentPrinter = std::make_shared<pdk::Printer>(pdk::Printer{"Office", uri, "Office"});
    return colorpane::PDECommon::commonGetProfilesFromMIB(&session_);
  }

  std::string log() const { return root_ + "/helper.log"; }

  pdk::PrintSession session_;
};

TEST_F(DiscoveryTest, LpdPrinterIsWalkedAfterThePreviousListIsKept) {
  installHelper();
  EXPECT_EQ(discover("lpd://192.0.2.20:515/queue"), 0);

  const std::vector<Request> all = requests();
  auto named = [&](const char* op) {
    return std::find_if(all.begin(), all.end(), [&](const Request& r) { return !r.empty() && r[0] == op; });
  };
  const auto swap = named("znPListSwapProfile_XPC");
  const auto walk = named("mibwalk_XPC");
  ASSERT_NE(swap, all.end());
  ASSERT_NE(walk, all.end());
  // The swap keeps the previous generation (type 2) before the walk changes the list.
  EXPECT_LT(swap - all.begin(), walk - all.begin());
  EXPECT_EQ((*swap)[1], "2");
  EXPECT_EQ(*walk, walkRequest("192.0.2.20"));
  EXPECT_EQ(requestsNamed("mibwalk_XPC").size(), 1u);
}

TEST_F(DiscoveryTest, WalkHostIsTheNetLocationWithoutPort) {
  const struct {
    std::string uri;
    std::string host;
  } kCases[] = {
      {"lpd://printer.example/queue", "printer.example"},
      {"lpd://192.0.2.20?queue", "192.0.2.20"},
      // User information never reaches the command line.
      {"lpd://anna:secret@192.0.2.20:515/queue", "192.0.2.20"},
      // An IPv6 literal keeps its brackets; its colons are not a port.
      {"lpd://[2001:db8::20]:515/queue", "[2001:db8::20]"},
      {"lpd://[2001:db8::20]/queue", "[2001:db8::20]"},
      // A host text longer than 255 bytes is cut there.
      {"lpd://" + std::string(300, 'h') + ":515/queue", std::string(255, 'h')},
  };
  for (const auto& c : kCases) {
    std::filesystem::remove(log());
    installHelper();
    EXPECT_EQ(discover(c.uri), 0) << c.uri;
    const std::vector<Request> walks = requestsNamed("mibwalk_XPC");
    ASSERT_EQ(walks.size(), 1u) << c.uri;
    EXPECT_EQ(walks[0], walkRequest(c.host)) << c.uri;
  }
}

TEST_F(DiscoveryTest, UrisWithoutWalkableHostKeepThePreviousListOnly) {
  const char* kUris[] = {
      "ipp://192.0.2.7/ipp",
      "socket://192.0.2.7",
      "usb://Quorlin/TLQ770-1?serial=42",
      "pap://*/Office/LaserWriter",
      // The prefix counts only at the very start, case as written.
      "ipp://192.0.2.7/?via=lpd://192.0.2.20/queue",
      " lpd://192.0.2.20/queue",
      "LPD://192.0.2.20/queue",
      // No net location to walk, or one the walk would read as an option.
      "lpd:///queue",
      "lpd://",
      "lpd://-d/queue",
      // A Bonjour host name needs name, type, protocol and domain.
      "dnssd://Office%20Printer._printer._tcp",
      "dnssd:///",
      "",
  };
  for (const char* uri : kUris) {
    std::filesystem::remove(log());
    installHelper();
    EXPECT_EQ(discover(uri), 0) << uri;
    EXPECT_TRUE(requestsNamed("mibwalk_XPC").empty()) << uri;
    const std::vector<Request> swaps = requestsNamed("znPListSwapProfile_XPC");
    ASSERT_EQ(swaps.size(), 1u) << uri;
    EXPECT_EQ(swaps[0][1], "2") << uri;
  }
}

TEST_F(DiscoveryTest, WithoutPrinterOnlyThePreviousListIsKept) {
  installHelper();
  EXPECT_EQ(colorpane::PDECommon::commonGetProfilesFromMIB(nullptr), 0);
  EXPECT_EQ(colorpane::PDECommon::commonGetProfilesFromMIB(&session_), 0);  // no current printer
  EXPECT_EQ(requestsNamed("znPListSwapProfile_XPC").size(), 2u);
  EXPECT_TRUE(requestsNamed("mibwalk_XPC").empty());
}

TEST_F(DiscoveryTest, FailedWalkStillAnswersZero) {
  installHelper(true, 2);
  EXPECT_EQ(discover("lpd://192.0.2.20/queue"), 0);
  EXPECT_EQ(requestsNamed("mibwalk_XPC").size(), 1u);
}

TEST_F(DiscoveryTest, MissingHelperAnswersZero) {
  EXPECT_EQ(discover("lpd://192.0.2.20/queue"), 0);
  EXPECT_FALSE(std::filesystem::exists(log()));
}

TEST_F(DiscoveryTest, PanelViewWalksOnlyWhenTheListIsWritable) {
  for (bool writable : {true, false}) {
    std::filesystem::remove(log());
    installHelper(writable);
    auto panel = openPanel();
    host_->session.currentPrinter->deviceURI = "lpd://192.0.2.20/queue";
    EXPECT_TRUE(panel->panelView());
    const std::vector<Request> walks = requestsNamed("mibwalk_XPC");
    if (writable) {
      ASSERT_EQ(walks.size(), 1u);
      EXPECT_EQ(walks[0], walkRequest("192.0.2.20"));
      EXPECT_EQ(requestsNamed("znPListSwapProfile_XPC").size(), 1u);
    } else {
      EXPECT_TRUE(walks.empty());
      EXPECT_TRUE(requestsNamed("znPListSwapProfile_XPC").empty());
    }
  }
}

TEST_F(DiscoveryTest, BonjourPrinterWithoutBusIsNotWalked) {
  installHelper();
  const char* saved = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
  const std::string previous = saved ? saved : "";
  // The address the Avahi worlds of this process use; none is up now.
  setenv("DBUS_SYSTEM_BUS_ADDRESS", AvahiWorld::processBusAddress().c_str(), 1);

  std::vector<pdk::NetServiceAddress> addresses;
  EXPECT_EQ(pdk::resolveNetService("Office Printer", "_printer._tcp", "local", 1.0, &addresses),
            pdk::kNetServiceUnavailable);
  EXPECT_TRUE(addresses.empty());
  EXPECT_EQ(discover(kPublishedUri), 0);
  EXPECT_TRUE(requestsNamed("mibwalk_XPC").empty());

  if (saved)
    setenv("DBUS_SYSTEM_BUS_ADDRESS", previous.c_str(), 1);
  else
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

TEST(NetService, RejectsUnusableArguments) {
  std::vector<pdk::NetServiceAddress> addresses;
  EXPECT_EQ(pdk::resolveNetService("", "_printer._tcp", "local", 1.0, &addresses), pdk::kNetServiceBadArgument);
  EXPECT_EQ(pdk::resolveNetService("Office", "", "local", 1.0, &addresses), pdk::kNetServiceBadArgument);
  EXPECT_EQ(pdk::resolveNetService(std::string("Off\0ice", 7), "_printer._tcp", "local", 1.0, &addresses),
            pdk::kNetServiceBadArgument);
  EXPECT_EQ(pdk::resolveNetService("Office", "_printer._tcp", "local", 0.0, &addresses), pdk::kNetServiceBadArgument);
  EXPECT_EQ(pdk::resolveNetService("Office", "_printer._tcp", "local", 1.0, nullptr), pdk::kNetServiceBadArgument);
}

// Skip only where the programs are absent; any other start-up problem fails.
std::string skipReason() {
  std::string missing;
  for (const auto& name : AvahiWorld::missingPrograms()) missing += " " + name;
  return missing.empty() ? "" : "needs" + missing;
}

// A running daemon that announces "Office Printer" (_printer._tcp) on
// printer-host.local → 127.0.0.1; shared by the suite.
class BonjourDiscoveryTest : public DiscoveryTest {
 protected:
  static void SetUpTestSuite() {
    skip_ = skipReason();
    if (!skip_.empty()) return;
    world_ = new AvahiWorld;
    error_ = world_->start();
    if (error_.empty()) error_ = world_->publish("Office Printer", "_printer._tcp", "printer-host.local", "127.0.0.1");
  }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    ASSERT_TRUE(error_.empty()) << error_;
    DiscoveryTest::SetUp();
  }

  static inline AvahiWorld* world_ = nullptr;
  static inline std::string skip_;
  static inline std::string error_;
};

TEST_F(BonjourDiscoveryTest, ResolvedPrinterIsWalkedAtItsIPv4Address) {
  for (const char* uri : {kPublishedUri, "mdns://Office%20Printer._printer._tcp.local./"}) {
    std::filesystem::remove(log());
    installHelper();
    EXPECT_EQ(discover(uri), 0) << uri;
    const std::vector<Request> walks = requestsNamed("mibwalk_XPC");
    ASSERT_EQ(walks.size(), 1u) << uri;
    EXPECT_EQ(walks[0], walkRequest("127.0.0.1")) << uri;
  }
}

TEST_F(BonjourDiscoveryTest, UnknownServiceIsNotWalked) {
  installHelper();
  EXPECT_EQ(discover("dnssd://No%20Such%20Printer._printer._tcp.local./?bidi"), 0);
  EXPECT_TRUE(requestsNamed("mibwalk_XPC").empty());
  EXPECT_EQ(requestsNamed("znPListSwapProfile_XPC").size(), 1u);
}

TEST_F(BonjourDiscoveryTest, ResolverReportsAddressesAndTimeouts) {
  std::vector<pdk::NetServiceAddress> addresses;
  ASSERT_EQ(pdk::resolveNetService("Office Printer", "_printer._tcp", "local", 1.0, &addresses),
            pdk::kNetServiceResolved);
  ASSERT_FALSE(addresses.empty());
  EXPECT_TRUE(addresses[0].isIPv4());
  EXPECT_EQ(addresses[0].text(), "127.0.0.1");
  EXPECT_EQ(addresses[0].port, 515);

  // The daemon would keep looking for 5 s; the caller's limit ends it.
  EXPECT_EQ(pdk::resolveNetService("No Such Printer", "_printer._tcp", "local", 1.0, &addresses),
            pdk::kNetServiceTimedOut);
  EXPECT_TRUE(addresses.empty());
}

// A daemon of its own for every test, because each one breaks it.
class NetServiceDaemonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string skip = skipReason();
    if (!skip.empty()) GTEST_SKIP() << skip;
    world_ = std::make_unique<AvahiWorld>();
    const std::string error = world_->start();
    ASSERT_TRUE(error.empty()) << error;
  }
  void TearDown() override { world_.reset(); }

  int32_t resolve(const std::string& name) {
    addresses_.clear();
    return pdk::resolveNetService(name, "_printer._tcp", "local", 1.0, &addresses_);
  }

  std::unique_ptr<AvahiWorld> world_;
  std::vector<pdk::NetServiceAddress> addresses_;
};

TEST_F(NetServiceDaemonTest, StoppedDaemonCannotHoldTheCaller) {
  // A daemon that never answers would block the bus hand-shake for far
  // longer than the caller's limit; the look-up gives up at its limit.
  world_->signalDaemon(SIGSTOP);
  EXPECT_EQ(resolve("Office Printer"), pdk::kNetServiceTimedOut);
  world_->signalDaemon(SIGCONT);
}

TEST_F(NetServiceDaemonTest, LostDaemonFailsTheLookUp) {
  // Killed while the look-up waits for an answer that would never come.
  std::thread killer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    world_->signalDaemon(SIGKILL);
  });
  EXPECT_EQ(resolve("No Such Printer"), pdk::kNetServiceUnavailable);
  killer.join();
  EXPECT_TRUE(addresses_.empty());

  // The bus without a daemon.
  EXPECT_EQ(resolve("Office Printer"), pdk::kNetServiceUnavailable);
}

}  // namespace
}  // namespace panetest
