// What the studio's server refuses, and that a refused request changes nothing.
#include <gtest/gtest.h>

#include "app/studio/studio_server.h"
#include "tests/studio/studio_fixture.h"

namespace nql::testing {
namespace {

// One request and the status it must get. Rows without the real token test the token check itself;
// the rows that carry it must be refused for some other reason.
struct Refusal {
    const char* name;
    const char* method;
    const char* path;
    httplib::Headers headers;  // beside Host, which the client sets to the server's own
    std::string body;
    int status;
    bool withToken;
};

class StudioRefusals : public ::testing::TestWithParam<Refusal> {};

// Each row gets a studio of its own, so no row depends on another. An unchanged revision and no
// dialog afterwards show that the refused request had no effect.
TEST_P(StudioRefusals, AnswersAnErrorInJsonAndChangesNothing) {
    ServedStudio studio;
    const auto before = studio.state();
    const Refusal& refusal = GetParam();
    httplib::Headers headers = refusal.headers;
    // The token is made when the server starts, so the table cannot contain it and it is added
    // here.
    if (refusal.withToken) headers.emplace("X-NQL-Token", studio.token());
    // The plain client is used because the fixture's post() and get() add the token to every
    // request, which would spoil the rows that leave it out.
    auto client = studio.client();
    auto answer = std::string(refusal.method) == "GET"
                      ? client.Get(refusal.path, headers)
                      : client.Post(refusal.path, headers, refusal.body, "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, refusal.status);
    const auto error = nlohmann::json::parse(answer->body);
    ASSERT_TRUE(error.contains("error"));
    EXPECT_FALSE(error["error"].get<std::string>().empty());
    const auto after = studio.state();
    EXPECT_EQ(after["revision"], before["revision"]);
    EXPECT_TRUE(after["dialog"].is_null());
}

// A missing or wrong token gives 401, and a foreign Host or Origin 403 even with the right token.
// Malformed input gives 400, something that does not exist 404, and a request that does not fit
// the present state 409. No dialog is open in either action row, yet the unknown action gets 400
// and the known one 409, so an action's form is judged before the dialog is looked for.
INSTANTIATE_TEST_SUITE_P(
    Requests, StudioRefusals,
    ::testing::Values(
        Refusal{"NoToken", "POST", "/api/filters/weftblend/open", {}, "{}", 401, false},
        Refusal{"WrongToken",
                "POST",
                "/api/filters/weftblend/open",
                {{"X-NQL-Token", "0123456789abcdef0123456789abcdef"}},
                "{}",
                401,
                false},
        Refusal{"WrongTokenInCookie",
                "GET",
                "/api/state",
                {{"Cookie", "nql_token=0123456789abcdef0123456789abcdef"}},
                "",
                401,
                false},
        Refusal{
            "ForeignHost", "GET", "/api/state", {{"Host", "attacker.example:80"}}, "", 403, true},
        Refusal{"ForeignOrigin",
                "POST",
                "/api/filters/weftblend/open",
                {{"Origin", "http://attacker.example"}},
                "{}",
                403,
                true},
        Refusal{"BadJson", "POST", "/api/filters/weftblend/open", {}, "{seed", 400, true},
        Refusal{"UnknownFilter", "POST", "/api/filters/nosuch/open", {}, "{}", 404, true},
        Refusal{"BadSeed", "POST", "/api/filters/weftblend/open", {}, "{\"seed\": -1}", 400, true},
        Refusal{"ActionWithoutDialog",
                "POST",
                "/api/dialog/actions",
                {},
                "{\"click\": \"Tumble\"}",
                409,
                true},
        Refusal{"UnknownAction", "POST", "/api/dialog/actions", {}, "{\"press\": 1}", 400, true},
        Refusal{"BackWithoutDialog", "POST", "/api/dialog/back", {}, "", 409, true},
        Refusal{"NothingToUndo", "POST", "/api/undo", {}, "", 409, true},
        Refusal{"UnknownKindOfFile", "POST", "/api/open?kind=exe", {}, "MZ", 400, true},
        Refusal{"DamagedDocument", "POST", "/api/open?kind=json", {}, "{\"nql\":", 400, true},
        Refusal{"SelectionBeyondTheArt", "POST", "/api/select", {}, "{\"ids\": [99]}", 400, true},
        Refusal{"UnknownDownload", "GET", "/api/document?format=exe", {}, "", 400, true},
        Refusal{"FileOutsideThePage", "GET", "/static/..%2F..%2Fetc%2Fpasswd", {}, "", 404, true},
        Refusal{"NoRecipeYet", "GET", "/api/recipe", {}, "", 404, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StudioServer, RefusesAnUploadOver32MiB) {
    ServedStudio studio;
    // 33,554,433 bytes, one more than 32 MiB. Blanks are no document either, but the size must
    // decide the answer: 413, not the 400 of a damaged document.
    const std::string big(32 * 1024 * 1024 + 1, ' ');
    auto answer = studio.post("/api/open?kind=json", big);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 413);
    EXPECT_TRUE(nlohmann::json::parse(answer->body).contains("error"));
}

TEST(StudioServer, ThePageLoadWithTheTokenSetsAStrictCookieThatLaterRequestsCarry) {
    ServedStudio studio;
    // The client does not store cookies, so each request below carries only what it is given. That
    // allows the same client to test with and without the cookie.
    auto client = studio.client();
    auto page = client.Get(("/?token=" + studio.token()).c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    const std::string cookie = page->get_header_value("Set-Cookie");
    EXPECT_NE(cookie.find("nql_token=" + studio.token()), std::string::npos);
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);

    // The cookie alone is enough here; no token header is sent.
    auto state = client.Get("/api/state", {{"Cookie", "nql_token=" + studio.token()}});
    ASSERT_TRUE(state);
    EXPECT_EQ(state->status, 200);
    auto withoutCookie = client.Get("/");
    ASSERT_TRUE(withoutCookie);
    EXPECT_EQ(withoutCookie->status, 401);
    // The query carries the token on the page load only.
    auto apiByQuery = client.Get(("/api/state?token=" + studio.token()).c_str());
    ASSERT_TRUE(apiByQuery);
    EXPECT_EQ(apiByQuery->status, 401);
}

TEST(StudioServer, TakesLocalhostAsItsNameAndAPostFromItsOwnPage) {
    ServedStudio studio;
    const std::string own = "localhost:" + std::to_string(studio.port());
    auto answer = studio.client().Post(
        "/api/filters/weftblend/open",
        {{"X-NQL-Token", studio.token()}, {"Host", own}, {"Origin", "http://" + own}},
        "{\"seed\": 1}", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_FALSE(nlohmann::json::parse(answer->body)["dialog"].is_null());
}

TEST(StudioServer, TokensAreFreshAndOf128Bits) {
    const std::string a = app::studio::freshToken(), b = app::studio::freshToken();
    // 32 hex digits of 4 bits each make the 128 bits.
    EXPECT_EQ(a.size(), 32u);
    // npos means that no character lies outside the lower-case hex digits, the form the serve
    // command's address is matched against.
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace nql::testing
