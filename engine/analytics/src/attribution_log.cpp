/*
 * Records ad revenue in memory and, once a file is attached, also hands each new report to a
 * background writer as one JSON line. The list in memory is filled first and does not depend on
 * the file, so totals stay right when the disk fails. Write failures surface later, as a log
 * warning from the next report or flush().
 */
#include <nlohmann/json.hpp>

#include "engine/analytics/event_log.h"
#include "engine/base/log.h"
#include "json_lines_writer.h"

namespace engine {

// Constructor and destructor are defined here because the header only forward-declares
// JsonLinesWriter, and unique_ptr needs the full type to delete it.
AttributionLog::AttributionLog() = default;
AttributionLog::~AttributionLog() = default;

void AttributionLog::reportAdRevenue(std::string network, std::string mediationNetwork,
                                     double revenue, std::string currency,
                                     std::vector<std::pair<std::string, std::string>> extras) {
    AdRevenueReport& report = reports_.emplace_back();
    // The size already includes the new entry, so the first report gets 1.
    report.sequence = reports_.size();
    report.realTime = realTime_;
    report.network = std::move(network);
    report.mediationNetwork = std::move(mediationNetwork);
    report.revenue = revenue;
    report.currency = std::move(currency);
    report.extras = std::move(extras);
    if (writer_) {
        writer_->append(toJsonLine(report));
        reportWriteFailure();
    }
}

double AttributionLog::totalRevenue(std::string_view currency) const {
    double total = 0;
    // Currencies must match exactly; nothing is converted, and an unknown one sums to 0.
    for (const auto& report : reports_)
        if (report.currency == currency) total += report.revenue;
    return total;
}

Status AttributionLog::attachFile(const std::string& path) {
    auto writer = JsonLinesWriter::open(path);
    if (!writer) {
        logWarning("attribution: {}; reports are kept in memory only", writer.message());
        // A failed open leaves a file attached earlier in use.
        return writer.status();
    }
    // Reports made before this point are not written to the new file.
    writer_ = std::move(*writer);
    return Status::success();
}

void AttributionLog::flush() {
    if (!writer_) return;
    writer_->flush();
    reportWriteFailure();
}

void AttributionLog::reportWriteFailure() {
    // The writer gives out a failure once, so a broken disk does not warn on every report.
    if (auto failure = writer_->takeFailure())
        logWarning("attribution: {}; reports are still kept in memory", *failure);
}

std::string AttributionLog::toJsonLine(const AdRevenueReport& report) {
    using nlohmann::json;
    json extras = json::array();
    for (const auto& [key, value] : report.extras)
        extras.push_back(json::array({key, value}));
    json line{{"seq", report.sequence},     {"t", report.realTime},
              {"network", report.network},  {"mediation", report.mediationNetwork},
              {"revenue", report.revenue},  {"currency", report.currency},
              {"extras", std::move(extras)}};
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
