/*
 * Looks one label up in a comma-separated environment variable and records a non-fatal test
 * failure when it is missing.
 */
#include "test_labels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

void ExpectTestLabel(std::string_view label, std::string_view what) {
  const char* labels = std::getenv("VYX_TEST_LABELS");
  if (!labels) return;
  // The outer commas let only whole labels match: ",window," is not in ",windows,".
  const std::string list = std::string(",") + labels + ",";
  if (list.find("," + std::string(label) + ",") == std::string::npos)
    ADD_FAILURE() << "this test starts " << what << " but is not labelled " << label << " (its labels: \""
                  << labels << "\"); add LABELS " << label << " to its vyx_add_test";
}
