// Before any application is attached every reference is empty: each operation runs
// its whole chain, nothing reaches any application, and each answers its failure
// value.
#include <gtest/gtest.h>

#include "automation/app_references.h"
#include "call_log.h"
#include "operation_catalogue.h"

namespace {

TEST(EmptyReferences, TheCatalogueHoldsEveryOperation) {
    EXPECT_EQ(AllOperations().size(), 49u);
}

TEST(EmptyReferences, NoOperationReachesAnApplicationAndEachAnswersItsFailureValue) {
    InitGlobals();
    for (const OperationCase& operation : AllOperations()) {
        CallLog log;
        const std::string answer = operation.run(1);
        EXPECT_EQ(answer, operation.failureValue) << operation.name;
        EXPECT_FALSE(log.calls.empty()) << operation.name << " made no call at all";
        EXPECT_FALSE(log.AnyReached()) << operation.name;
    }
}

} // namespace
