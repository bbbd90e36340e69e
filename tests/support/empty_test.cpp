// Stands in for a test folder whose sources are not written yet.
#include <gtest/gtest.h>
