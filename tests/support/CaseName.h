#pragma once
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Names a parameterised case after the `name` of its table row.
template <class T>
std::string CaseName(const testing::TestParamInfo<T>& row) {
    return row.param.name;
}

}  // namespace testing_support
