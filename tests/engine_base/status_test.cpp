#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

Result<int> half(int n) {
    if (n % 2 != 0) return Result<int>::failure(std::to_string(n) + " is odd");
    return n / 2;
}

TEST(Status, SuccessHasNoMessageAndAFailureKeepsItsOwn) {
    EXPECT_TRUE(Status().ok());
    EXPECT_TRUE(Status::success());
    EXPECT_EQ(Status::success().message(), "");
    const Status refused = Status::failure("settings.db: read-only");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message(), "settings.db: read-only");
}

TEST(Result, CarriesAValueOrTheFailureToPassOn) {
    Result<int> four = half(8);
    ASSERT_TRUE(four);
    EXPECT_EQ(*four, 4);
    EXPECT_TRUE(four.status().ok());

    Result<int> odd = half(7);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.message(), "7 is odd");
    // A failure passes up unchanged through a function of another result type.
    auto quarter = [](int n) -> Result<std::string> {
        Result<int> h = half(n);
        if (!h) return h.status();
        return std::to_string(*h / 2);
    };
    EXPECT_EQ(quarter(7).message(), "7 is odd");
    EXPECT_EQ(*quarter(8), "2");
}

TEST(Result, HoldsValuesThatOnlyMove) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(3);
    ASSERT_TRUE(made);
    std::unique_ptr<int> taken = std::move(made).value();
    EXPECT_EQ(*taken, 3);
}

TEST(Result, ASuccessfulStatusWithoutAValueIsStillAFailure) {
    // Returning a status meant for "passing a failure on" after it succeeded is a slip that must
    // not read as a value that is not there.
    Result<int> none = Status::success();
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.message().empty());
}

}  // namespace
}  // namespace engine
