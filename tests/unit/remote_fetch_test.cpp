// Fetching metrics endpoints: addresses, the libcurl client against a
// hostile loopback server, and the scrape worker in both of its modes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "core/app.h"
#include "core/frm_main.h"
#include "core/startup.h"
#include "modules/frm_mem.h"
#include "platform/common/http_url.h"
#include "platform/linux/http_client.h"
#include "platform/sim/sim_http.h"
#include "remote/remote_host.h"
#include "remote/scrape_worker.h"
#include "support/hostile_server.h"
#include "support/sim_machine.h"

namespace vel {
namespace {

using platform::HttpRequest;
using platform::HttpResult;
using remote::ScrapeWorker;

TEST(HttpUrl, NamesTheHostAndPortAndRefusesWhatIsNoHttpAddress) {
    platform::HttpUrl u;
    std::string error;
    ASSERT_TRUE(platform::parseHttpUrl("http://nas:9100/metrics", u, error));
    EXPECT_EQ(u.hostLabel(), "nas:9100");
    EXPECT_EQ(u.target, "/metrics");
    ASSERT_TRUE(platform::parseHttpUrl("HTTPS://prom.lan/federate?match[]={instance=\"a:9100\"}", u, error));
    EXPECT_EQ(u.hostLabel(), "prom.lan:443");
    EXPECT_EQ(u.target, "/federate?match[]={instance=\"a:9100\"}");
    ASSERT_TRUE(platform::parseHttpUrl("http://[::1]:9100", u, error));
    EXPECT_EQ(u.hostLabel(), "[::1]:9100");
    EXPECT_EQ(u.target, "/");
    ASSERT_TRUE(platform::parseHttpUrl("http://ann:s3cret@nas:9100/metrics", u, error));
    EXPECT_EQ(u.userInfo, "ann:s3cret");
    EXPECT_EQ(u.display(), "http://nas:9100/metrics");

    for (const char* bad : {"nas:9100/metrics", "ftp://nas/metrics", "http:///metrics", "http://nas:0/",
                            "http://nas:70000/", "http://nas:9x/", "http://ann:pw@na s/", "http://[::1/"}) {
        error.clear();
        EXPECT_FALSE(platform::parseHttpUrl(bad, u, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(error.find("pw"), std::string::npos) << error;
    }
}

class CurlAgainstHostileServer : public ::testing::Test {
protected:
    HttpResult get(const std::string& path, int totalMs = 5000) {
        HttpRequest r;
        r.url = server.url(path);
        r.totalTimeoutMs = totalMs;
        const auto start = std::chrono::steady_clock::now();
        HttpResult result = client->get(r);
        elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        return result;
    }
    test::HostileServer server;
    std::unique_ptr<platform::HttpClient> client = platform::createCurlClient();
    long long elapsedMs = 0;
};

TEST_F(CurlAgainstHostileServer, EveryBadAnswerFailsWithinItsBoundAndNamesTheHost) {
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    // One byte a second never completes, and silence never begins: the
    // total time ends both, and only it.
    struct Case {
        const char* path;
        const char* says;
        int totalMs, atLeastMs, roomMs;  // the room is for a busy machine
    };
    for (const Case c : {Case{"/junk", "more than 4 MB", 5000, 0, 1000},
                         Case{"/flood", "more than 4 MB", 5000, 0, 1000},
                         Case{"/truncated", "", 5000, 0, 1000}, Case{"/loop", "redirects too often", 5000, 0, 1000},
                         Case{"/missing", "HTTP 404", 5000, 0, 1000},
                         Case{"/drip", "did not answer in time", 1500, 1400, 2000},
                         Case{"/silent", "did not answer in time", 1500, 1400, 2000}}) {
        const HttpResult r = get(c.path, c.totalMs);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_TRUE(r.body.empty()) << c.path;
        EXPECT_NE(r.error.find(host), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_GE(elapsedMs, c.atLeastMs) << c.path;
        EXPECT_LT(elapsedMs, c.totalMs + c.roomMs) << c.path;
    }
}

TEST_F(CurlAgainstHostileServer, CredentialsGoInTheHeaderAndNeverInAnError) {
    HttpRequest r;
    r.url = server.url("/auth");
    r.bearerToken = "tok3n";
    server.acceptAuth("Bearer tok3n");
    EXPECT_TRUE(client->get(r).ok);
    EXPECT_EQ(server.lastAuth(), "Bearer tok3n");

    r.bearerToken.clear();
    r.basicUser = "ann";
    r.basicPassword = "pw";
    server.acceptAuth("Basic YW5uOnB3");  // ann:pw
    EXPECT_TRUE(client->get(r).ok);

    r.basicPassword = "wrong";
    const HttpResult refused = client->get(r);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 401);
    for (const char* secret : {"ann", "wrong", "tok3n"}) EXPECT_EQ(refused.error.find(secret), std::string::npos);
}

// Answers once released, counting its calls: a slow host under the test's control.
class GatedClient : public platform::HttpClient {
public:
    HttpResult get(const HttpRequest&) override {
        if (calls++ == 0) called.set_value();
        opened.wait_for(std::chrono::seconds(5));
        HttpResult r;
        r.ok = true;
        r.body = "node_load1 2\n";
        return r;
    }
    std::promise<void> called, open;
    std::shared_future<void> opened = open.get_future().share();
    std::atomic<int> calls = 0;
};

TEST(ScrapeWorker, ManualModeFetchesOnlyWhenToldAndStampsWithItsClock) {
    platform::SimHttp http;
    const std::string url = "http://nas:9100/metrics";
    http.answer(url, "node_load1 0.25\nnode_memory_MemTotal_bytes 1024\n");
    std::int64_t now = 5000;
    HttpRequest request;
    request.url = url;
    ScrapeWorker worker(http, request, 1000, ScrapeWorker::Mode::Manual, [&] { return now; });
    EXPECT_EQ(worker.latest(), nullptr);
    EXPECT_FALSE(worker.waitForAttemptAfter(0, 0));

    worker.scrapeNow();
    auto first = worker.latest();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ok);
    EXPECT_EQ(first->sequence, 1u);
    EXPECT_EQ(first->fetchedAtMs, 5000);
    EXPECT_EQ(first->samples.size(), 2u);
    // A host that hangs instead of answering reads as failed once the good
    // answer is one and a half periods old, the same reading every time.
    now = 6500;
    EXPECT_EQ(worker.latest(), first);
    now = 6501;
    auto overdue = worker.latest();
    EXPECT_FALSE(overdue->ok);
    EXPECT_EQ(overdue->sequence, 1u);
    EXPECT_EQ(worker.latest(), overdue);

    // A host that goes away, then answers what is no metrics text.
    http.unplug(url);
    worker.scrapeNow();
    auto second = worker.latest();
    EXPECT_FALSE(second->ok);
    EXPECT_EQ(second->sequence, 2u);
    EXPECT_NE(second->error.find("nas:9100"), std::string::npos);
    http.answer(url, "<html>login</html>");
    worker.scrapeNow();
    EXPECT_FALSE(worker.latest()->ok);
    EXPECT_EQ(worker.latest()->error, "the answer holds no metrics");
    EXPECT_EQ(http.requests().size(), 3u);
}

TEST(ScrapeWorker, ReadersNeverWaitForAFetchInFlightAndTheEndIsPrompt) {
    GatedClient http;
    HttpRequest request;
    request.url = "http://slow:9100/metrics";
    auto worker = std::make_unique<ScrapeWorker>(http, request, 60'000, ScrapeWorker::Mode::Thread);
    ASSERT_EQ(http.called.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // The fetch hangs; the reader still gets its answer at once.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(worker->latest(), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    http.open.set_value();
    ASSERT_TRUE(worker->waitForAttemptAfter(0, 5000));
    EXPECT_TRUE(worker->latest()->ok);
    // Waiting a minute for the next period, it stops as soon as it is told.
    const auto stop = std::chrono::steady_clock::now();
    worker.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - stop, std::chrono::seconds(5));
    EXPECT_EQ(http.calls, 1);
}

class RemoteStart : public ::testing::Test {
protected:
    void SetUp() override { m.sim.simHttp().answer(url, "node_load1 1\nnode_memory_MemTotal_bytes 4096\n"); }
    void writeFile(const std::string& name, const std::string& text, std::filesystem::perms perms) {
        std::ofstream(m.folder / name) << text;
        std::filesystem::permissions(m.folder / name, perms);
    }
    App& start(const std::string& remoteSection) {
        m.iniText("[REMOTE]\n" + remoteSection);
        App& app = m.newApp();
        app.splashPauses = false;
        started = StartVelmora(app);
        return app;
    }
    const std::string url = "http://nas:9100/metrics";
    test::SimMachine m;
    bool started = false;
};

TEST_F(RemoteStart, TheIniSourceFeedsEveryWindowInVirtualTimeAndTheTitlesNameTheHost) {
    writeFile("nas.token", "s3cr3t\n", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    App& app = start("SOURCE=" + url + "\nTOKENFILE=nas.token\nPERIOD=500\n");
    ASSERT_TRUE(started) << app.sourceError;
    EXPECT_EQ(app.mainBar->caption(), "VELMORA v2 \u2014 nas:9100");
    EXPECT_EQ(m.sim.findWindow("frmMemory")->caption, "VELMORA v2 \u2013 Memory \u2014 nas:9100");
    EXPECT_EQ(app.memory()->picMainSkin->toolTipText(), "Memory (Double-click for info...) \u2014 nas:9100");
    const std::size_t before = m.sim.simHttp().requests().size();
    EXPECT_EQ(m.sim.simHttp().requests().front().bearerToken, "s3cr3t");
    m.sim.advance(2000);
    EXPECT_EQ(m.sim.simHttp().requests().size(), before + 4);
    for (const auto& w : m.sim.windows()) EXPECT_EQ(w->caption.find("s3cr3t"), std::string::npos);
}

// One program per host and program folder.
TEST(RemoteInstance, NamesTheHostAndTheProgramFolder) {
    platform::SimPlatform sim;
    std::string error;
    const auto a = remote::RemoteHost::open(sim, {"http://a:9100/metrics", "", "", 1000}, "/f", error);
    const auto b = remote::RemoteHost::open(sim, {"http://b:9100/metrics", "", "", 1000}, "/f", error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_EQ(a->instanceName("/f"), a->instanceName("/f"));
    EXPECT_NE(a->instanceName("/f"), a->instanceName("/g"));
    EXPECT_NE(a->instanceName("/f"), b->instanceName("/f"));
}

TEST_F(RemoteStart, CredentialsOthersMayReadOrWrittenIntoTheAddressAreRefused) {
    writeFile("nas.password", "ann:pw\n", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    App& open = start("SOURCE=" + url + "\nPASSWORDFILE=nas.password\n");
    EXPECT_FALSE(started);
    EXPECT_NE(open.sourceError.find("can be read by other users"), std::string::npos) << open.sourceError;
    ASSERT_EQ(m.sim.messages().size(), 1u);
    EXPECT_EQ(m.sim.messages()[0].text.find("pw"), std::string::npos);

    App& inAddress = start("SOURCE=http://ann:pw@nas:9100/metrics\n");
    EXPECT_FALSE(started);
    EXPECT_NE(inAddress.sourceError.find("nas:9100"), std::string::npos);
    EXPECT_EQ(inAddress.sourceError.find("pw"), std::string::npos) << inAddress.sourceError;
    EXPECT_TRUE(m.sim.simHttp().requests().empty());
}

}  // namespace
}  // namespace vel
