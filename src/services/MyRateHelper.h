// When the game asks for a rating (after the 4th, 10th and 20th win, never again once rated), and the rating
// row it uploads to the storage table "Survey".
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace cardeloom {

class MyRateHelper {
public:
    // A step of the post-win queue: shows the rating dialog when due and returns true; false otherwise.
    static bool RateApplication();
    // The wins needed before the n-th ask (n = 0, 1, 2).
    static int Threshold(int n);
    // Opens the star dialog on the default manager; callback runs once a rating is finished.
    static bool OpenRateScene(std::function<void()> callback);
    // Builds the rating row and uploads it alone to "Survey"; the result is not awaited.
    static void RateReport(int star_number, const std::vector<int>& number_sumbit_complexs, const std::string& content);
    // The row: {"PartitionKey":...,"RowKey":...,"Star":n,"Options":"...","Custom":"..."}.
    static std::string RateRow(int star_number, const std::vector<int>& number_sumbit_complexs,
                               const std::string& content);
};

}  // namespace cardeloom
