// The HTTP channel over a scripted transfer: the exchange, status handling, progress, busy
// guard, retries, connection handling and the target URL.
#include "remoting/http_channel.h"

#include <gtest/gtest.h>

#include "core/exception.h"
#include "remoting/fake_http_transfer.h"

namespace rb {
namespace {

using Outcome = HttpTransfer::SendOutcome;

class HttpChannelTest : public ::testing::Test {
protected:
    HttpChannelTest() {
        channel.SetTargetURL("http://servidor.example:8080/cgi/Kestrin.exe/bin");
        server.SetBody("respuesta");
    }

    // Dispatches "peticion"; the error text, or "" when the call went through.
    std::string Call() {
        MemoryStream request(std::string("peticion"));
        try {
            channel.Dispatch(request, response);
        } catch (const EAbort&) {
            return "(silent abort)";
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    std::string Response() const {
        return std::string(response.Bytes().begin(), response.Bytes().end());
    }

    FakeHttpServer server;
    TRCWinInetHTTPChannel channel{nullptr, MakeFakeTransfer(server)};
    MemoryStream response;
};

TEST_F(HttpChannelTest, OnePostAndTheWholeReply) {
    channel.SetContentType("application/binary");
    channel.Login = {"usuario", "clave"};
    server.chunks = {"respu", "esta"};
    ASSERT_EQ(Call(), "");
    EXPECT_EQ(
        server.log,
        (std::vector<std::string>{
            "open:Kestrin Remoting", "connect:servidor.example:8080:usuario:clave",
            "request:/cgi/Kestrin.exe/bin:[application/octet-stream]", "send:8", "status", "length",
            "available", "read:5", "available", "read:4", "available", "closeRequest", "close"}));
    EXPECT_EQ(server.sentHeaders, (std::vector<std::string>{"Content-Type: application/binary"}));
    EXPECT_EQ(server.sentBodies, (std::vector<std::string>{"peticion"}));
    EXPECT_EQ(Response(), "respuesta");
    EXPECT_EQ(response.Position(), 0u);
    EXPECT_EQ(channel.PendingHeaders(), "");
    EXPECT_FALSE(channel.Connected());
    EXPECT_FALSE(channel.Busy());
}

TEST_F(HttpChannelTest, ProgressFollowsTheExchange) {
    server.chunks = {"abc", "defg"};
    server.contentLength = 7;
    std::vector<std::string> events;
    channel.OnProgress.Assign([&](Persistent* sender, TProgressType type,
                                  TProgressDirection direction, int32_t done, int32_t total) {
        EXPECT_EQ(sender, &channel);
        events.push_back(std::to_string(int(type)) + "/" + std::to_string(int(direction)) + " " +
                         std::to_string(done) + "/" + std::to_string(total));
    });
    ASSERT_EQ(Call(), "");
    // start/sending, done/sending, start/receiving, one in-progress per chunk, done/receiving
    EXPECT_EQ(events, (std::vector<std::string>{"1/1 0/8", "3/1 0/8", "1/2 0/7", "2/2 3/7",
                                                "2/2 7/7", "3/2 0/0"}));
}

TEST_F(HttpChannelTest, ASecondDispatchFromAProgressHandlerIsRefused) {
    std::string nested;
    channel.OnProgress.Assign(
        [&](Persistent*, TProgressType type, TProgressDirection, int32_t, int32_t) {
            if (type != TProgressType::ptStart || !nested.empty()) return;
            EXPECT_TRUE(channel.Busy());
            MemoryStream req, resp;
            try {
                channel.Dispatch(req, resp);
            } catch (const Exception& e) {
                nested = e.what();
            }
        });
    EXPECT_EQ(Call(), "");
    EXPECT_EQ(nested, "Channel is busy. Try again later.");
    EXPECT_EQ(Response(), "respuesta");
    EXPECT_FALSE(channel.Busy());
}

TEST_F(HttpChannelTest, ARetryRepeatsTheWholeTransfer) {
    server.sendFailures = 1;
    server.errorTexts[12029] = "No se puede conectar\r\n";
    channel.SetContentType("application/binary");
    std::vector<std::string> failures;
    channel.OnFailure.Assign([&](const std::exception& e, bool& retry) {
        failures.push_back(e.what());
        retry = true;
    });
    EXPECT_EQ(Call(), "");
    EXPECT_EQ(failures, (std::vector<std::string>{"No se puede conectar"}));
    EXPECT_EQ(server.sentBodies.size(), 2u);
    // The retry is a complete new POST, with the call's headers again.
    EXPECT_EQ(server.sentHeaders,
              (std::vector<std::string>(2, "Content-Type: application/binary")));
    EXPECT_EQ(std::count(server.log.begin(), server.log.end(), "open:Kestrin Remoting"), 2);
    EXPECT_EQ(Response(), "respuesta");
}

TEST_F(HttpChannelTest, WithoutRetryTheFailureReachesTheCaller) {
    server.sendFailures = 5;
    int failures = 0;
    channel.OnFailure.Assign([&](const std::exception&, bool&) { ++failures; });
    EXPECT_EQ(Call(), "Unexpected error in WinInet HTTP Channel (12029)");
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(channel.Busy());
    EXPECT_EQ(server.log.back(), "close");
}

TEST_F(HttpChannelTest, StatusHandling) {
    struct Row {
        uint32_t status;
        const char* text;
        bool textReadable;
        const char* error;
    };
    const Row rows[] = {
        {200, "OK", true, ""},
        {299, "Whatever", true, ""},
        {500, "Internal Server Error", true, ""},  // the body carries the server's exception
        {404, "Not Found", true, "Not Found (404)"},
        {300, "Multiple Choices", true, "Multiple Choices (300)"},
        {501, "Not Implemented", true, "Not Implemented (501)"},
        {403, "", false, ""},  // no status text: the body is read as for a good status
    };
    for (const Row& r : rows) {
        server.status = r.status;
        server.statusText = r.text;
        server.statusTextReadable = r.textReadable;
        server.log.clear();
        response.Clear();
        EXPECT_EQ(Call(), r.error) << r.status;
        EXPECT_EQ(Response(), *r.error ? "" : "respuesta") << r.status;
        EXPECT_EQ(server.log.back(), "close") << r.status;
    }
}

TEST_F(HttpChannelTest, StatusAndContentLengthMustBeReadable) {
    server.omitContentLength = true;
    server.systemTexts[12150] = "No se encuentra el encabezado solicitado.\r\n";
    EXPECT_EQ(Call(), "System Error. Code: 12150.\r\nNo se encuentra el encabezado solicitado.");
    server.omitContentLength = false;
    server.statusReadable = false;
    server.systemTexts.clear();
    EXPECT_EQ(Call(), "System Error. Code: 12150.");
}

TEST_F(HttpChannelTest, LibraryErrorsUseTheLibrarysText) {
    server.connectFails = true;
    server.errorTexts[12029] = std::string("No se puede conectar\r\n\0basura", 28);
    EXPECT_EQ(Call(), "No se puede conectar");
    EXPECT_EQ(server.log, (std::vector<std::string>{"open:Kestrin Remoting",
                                                    "connect:servidor.example:8080::", "close"}));
    server.errorTexts.clear();
    EXPECT_EQ(Call(), "Unexpected error in WinInet HTTP Channel (12029)");
    server.connectFails = false;
    server.openResult = HttpTransfer::OpenResult::Failed;
    server.errorCode = 12007;
    EXPECT_EQ(Call(), "Unexpected error in WinInet HTTP Channel (12007)");
}

TEST_F(HttpChannelTest, NoNetworkOrACancelledDialogAbortsSilently) {
    server.openResult = HttpTransfer::OpenResult::NoNetwork;
    EXPECT_EQ(Call(), "(silent abort)");
    server.openResult = HttpTransfer::OpenResult::Opened;
    server.afterSend = {Outcome::Cancelled};
    EXPECT_EQ(Call(), "(silent abort)");
    EXPECT_FALSE(channel.Connected());
}

TEST_F(HttpChannelTest, ResendsGoWithoutHeadersAndEnd) {
    channel.SetContentType("application/binary");
    server.afterSend = {Outcome::Resend, Outcome::Done};
    EXPECT_EQ(Call(), "");
    EXPECT_EQ(server.sentHeaders,
              (std::vector<std::string>{"Content-Type: application/binary", ""}));

    // A dialog that keeps asking to send again cannot hold the call forever.
    server.alwaysResend = true;
    server.sentBodies.clear();
    EXPECT_EQ(Call(), "");
    EXPECT_EQ(server.sentBodies.size(), 6u);
}

TEST_F(HttpChannelTest, EachCallConnectsUnlessTheConnectionIsKept) {
    ASSERT_EQ(Call(), "");
    ASSERT_EQ(Call(), "");
    EXPECT_EQ(std::count(server.log.begin(), server.log.end(), "open:Kestrin Remoting"), 2);
    EXPECT_EQ(std::count(server.log.begin(), server.log.end(), "close"), 2);

    server.log.clear();
    channel.KeepConnection = true;
    ASSERT_EQ(Call(), "");
    ASSERT_EQ(Call(), "");
    EXPECT_TRUE(channel.Connected());
    EXPECT_EQ(std::count(server.log.begin(), server.log.end(), "open:Kestrin Remoting"), 1);
    EXPECT_EQ(std::count(server.log.begin(), server.log.end(), "close"), 0);
    channel.SetConnected(false);
    EXPECT_EQ(server.log.back(), "close");
}

TEST_F(HttpChannelTest, StreamHooksSeeRequestAndReply) {
    std::string sent, received;
    channel.OnSendStream.Assign(
        [&](MemoryStream& s) { sent.assign(s.Bytes().begin(), s.Bytes().end()); });
    channel.OnReceiveStream.Assign([&](MemoryStream& s) {
        EXPECT_EQ(s.Position(), 0u);
        received.assign(s.Bytes().begin(), s.Bytes().end());
        s.SetPosition(3);
    });
    ASSERT_EQ(Call(), "");
    EXPECT_EQ(sent, "peticion");
    EXPECT_EQ(received, "respuesta");
    EXPECT_EQ(response.Position(), 0u);
}

TEST_F(HttpChannelTest, TheTargetUrlIsCheckedWhenSet) {
    struct Row {
        const char* url;
        HttpScheme scheme;
        const char* host;
        uint16_t port;
        const char* path;
    };
    const Row good[] = {
        {"http://kestrin.kelto.es/cgi/Kestrin.exe/bin", HttpScheme::Http, "kestrin.kelto.es", 80,
         "/cgi/Kestrin.exe/bin"},
        {"HTTPS://Servidor:4443", HttpScheme::Https, "Servidor", 4443, ""},
        {"https://a.b/c?d=1#frag", HttpScheme::Https, "a.b", 443, "/c?d=1"},
        {"http://yo:clave@127.0.0.1:81/x", HttpScheme::Http, "127.0.0.1", 81, "/x"},
        {"http://[::1]:8080/x", HttpScheme::Http, "::1", 8080, "/x"},
    };
    for (const Row& r : good) {
        channel.SetTargetURL(r.url);
        EXPECT_EQ(channel.Url().scheme, r.scheme) << r.url;
        EXPECT_EQ(channel.Url().host, r.host) << r.url;
        EXPECT_EQ(channel.Url().port, r.port) << r.url;
        EXPECT_EQ(channel.Url().path, r.path) << r.url;
    }
    for (const char* bad : {"ftp://servidor/archivo", "servidor/cgi", "http://", "http://:80/x",
                            "http://h:0/", "http://h:70000/", "http://h:8a/", "mailto:a@b"}) {
        EXPECT_THROW(
            {
                try {
                    channel.SetTargetURL(bad);
                } catch (const Exception& e) {
                    EXPECT_STREQ(e.what(), "Invalid URL format");
                    throw;
                }
            },
            Exception)
            << bad;
        EXPECT_EQ(channel.TargetURL(), "http://[::1]:8080/x");  // the old one stays
    }
}

TEST_F(HttpChannelTest, AnHttpsTargetAsksForASecureRequest) {
    channel.SetTargetURL("https://seguro.example");
    ASSERT_EQ(Call(), "");
    EXPECT_EQ(server.log[1], "connect:seguro.example:443::");
    EXPECT_EQ(server.log[2], "request:/:[application/octet-stream]:secure");
}

TEST_F(HttpChannelTest, WithoutTargetNothingIsSent) {
    channel.SetTargetURL("");
    EXPECT_EQ(Call(), "Unspecified TargetURL");
    EXPECT_TRUE(server.log.empty());
}

}  // namespace
}  // namespace rb
