// The libcurl client against a real server on 127.0.0.1.
#include "platform/curl_http.h"

#include <gtest/gtest.h>

#include "tests/game/http_fixture.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

TEST(CurlHttp, AGoodAnswerArrivesInTheBackground) {
    test::HttpFixture server;
    CurlHttp http;
    auto request = http.get(server.url("/playstore.json"));
    // The request is filled in the background, so its status and text are read only once it is
    // done; the assertion ends the test otherwise.
    ASSERT_TRUE(test::waitDone(*request));
    EXPECT_FALSE(request->isError()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->text(), R"({"new_version": 10, "other": "ignored"})");

    auto redirected = http.get(server.url("/redirect"));
    ASSERT_TRUE(test::waitDone(*redirected));
    EXPECT_FALSE(redirected->isError()) << redirected->error();
    // The redirect is followed to the same document, so the caller gets the final answer and not
    // the redirect itself.
    EXPECT_EQ(redirected->text(), request->text());
}

TEST(CurlHttp, GetNeverWaitsForTheNetwork) {
    test::HttpFixture server;
    CurlHttp http;
    auto slow = http.get(server.url("/slow?seconds=1"));
    auto queued = http.get(server.url("/playstore.json"));
    // The server takes a second over /slow: neither can be done yet.
    EXPECT_FALSE(slow->done());
    EXPECT_FALSE(queued->done());
    ASSERT_TRUE(test::waitDone(*queued));
    // There is no separate wait for `slow`: the test counts on it being finished by the time the
    // request made after it is done.
    EXPECT_FALSE(slow->isError()) << slow->error();
    EXPECT_FALSE(queued->isError()) << queued->error();
}

TEST(CurlHttp, FailuresAreReportedWithTheirReason) {
    test::HttpFixture server;
    CurlHttp::Limits limits;
    // One second for the whole request lets /slow run into the limit long before the 30 s guard of
    // waitDone.
    limits.totalTimeoutMs = 1000;
    CurlHttp http(limits);
    struct Case {
        std::string url;
        std::string errorPart;
    };
    // Each row gives a part of the expected reason. "onnect" and "rotocol" leave out the first
    // letter, so the check holds whether the message writes it as a capital or not.
    const Case cases[] = {
        {server.url("/error"), "HTTP status 404"},
        {server.url("/servererror"), "HTTP status 500"},
        {server.url("/huge"), "answer larger than 65536 bytes"},
        {server.url("/slow"), "timed out"},
        {server.url("/loop"), "redirects"},
        {"http://127.0.0.1:" + std::to_string(test::closedPort()) + "/playstore.json", "onnect"},
        {"file:///etc/hostname", "rotocol"},
        {"not a url at all", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // One client serves the whole table, so a failed request must not keep it from handling
        // the next one.
        auto request = http.get(c.url);
        ASSERT_TRUE(test::waitDone(*request));
        EXPECT_TRUE(request->isError());
        EXPECT_FALSE(request->error().empty());
        EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << request->error();
    }
}

TEST(CurlHttp, TlsCertificatesAreVerified) {
    test::TempDir dir;
    std::string cert = (dir / "cert.pem").string();
    std::string key = (dir / "key.pem").string();
    ASSERT_EQ(test::runProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                                "-keyout", key, "-out", cert, "-days", "1", "-subj",
                                "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}),
              0);
    test::HttpFixture server({"--tls", cert, key});
    CurlHttp http;
    auto request = http.get(server.url("/playstore.json", "https"));
    ASSERT_TRUE(test::waitDone(*request));
    EXPECT_TRUE(request->isError());
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    // The check comes before the answer is delivered, so nothing of the body may reach the caller.
    EXPECT_TRUE(request->text().empty());
}

TEST(CurlHttp, DestroyingTheClientCancelsWhatIsInFlight) {
    test::HttpFixture server;
    std::shared_ptr<const HttpRequest> slow;
    std::shared_ptr<const HttpRequest> queued;
    {
        CurlHttp http;
        slow = http.get(server.url("/slow"));
        queued = http.get(server.url("/playstore.json"));
    }
    // No waitDone here: the destructor of the client must itself have brought both requests to an
    // end. The shared pointers keep them readable after the client is gone.
    ASSERT_TRUE(slow->done());
    ASSERT_TRUE(queued->done());
    EXPECT_TRUE(slow->isError());
    EXPECT_EQ(queued->error(), "cancelled");
}

}  // namespace
}  // namespace bonbon
