#include "platform/forms/Form.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

TEST(Lifecycle, Compiles)
{
    SUCCEED();
}

} // namespace
} // namespace forms
