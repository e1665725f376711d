/*
 * Builds the inspect report in two steps. SnapshotStage turns the reader's state into JSON text
 * while the chain is still running, because later stages may change that state.
 * StageChainReportJson then parses those texts back, adds the log lines the caller has stored in
 * each snapshot, and closes with the outcome.
 */
#include "app/adconfig/StageChainReport.h"

#include "ads/ReaderXMLController.h"

#include <nlohmann/json.hpp>

namespace adconfig
{

namespace
{

using nlohmann::ordered_json;

// ordered_json keeps insertion order, so the order of these assignments is the order in the
// report. A property added to AdConfigProperties stays out of the report until it gets a line
// here.
ordered_json Properties(const AdConfigProperties& p)
{
    ordered_json j;
    j["checkAdmob"] = p.checkAdmob;
    j["checkFull_Exit"] = p.checkFull_Exit;
    j["checkFull_Pause"] = p.checkFull_Pause;
    j["checkFull_LevelMain"] = p.checkFull_LevelMain;
    j["checkFull_SuccessFail"] = p.checkFull_SuccessFail;
    j["Check_AllOff"] = p.Check_AllOff;
    j["Check_AB"] = p.Check_AB;
    j["Check_AP"] = p.Check_AP;
    j["Admobbanner"] = p.Admobbanner;
    j["AdmobRec"] = p.AdmobRec;
    j["AdmobInter"] = p.AdmobInter;
    j["AdmobVideo"] = p.AdmobVideo;
    j["UnityId"] = p.UnityId;
    j["IronSKey"] = p.IronSKey;
    j["ApplovinKey"] = p.ApplovinKey;
    j["FB_VideoId"] = p.FB_VideoId;
    j["FB_BannerId"] = p.FB_BannerId;
    j["FB_BannerRecId"] = p.FB_BannerRecId;
    j["FB_InterId"] = p.FB_InterId;
    j["FB_2InterId"] = p.FB_2InterId;
    j["FB_3InterId"] = p.FB_3InterId;
    j["Game_UR"] = p.Game_UR;
    j["Account_UR"] = p.Account_UR;
    j["Account_Name"] = p.Account_Name;
    const std::string* fullscreens[] = {&p.Fullscreen_AdA, &p.Fullscreen_AdB, &p.Fullscreen_AdC,
                                        &p.Fullscreen_AdD, &p.Fullscreen_AdE, &p.Fullscreen_AdF};
    // The letter comes from the index, so the array must stay in letter order: index 2 gives 'A' +
    // 2, Fullscreen_AdC. The loop bound must match the array's length, here and for the icons
    // below.
    for (int i = 0; i < 6; ++i)
        j[std::string("Fullscreen_Ad") + static_cast<char>('A' + i)] = *fullscreens[i];
    const std::string* icons[] = {&p.ICON_AdA, &p.ICON_AdB, &p.ICON_AdC, &p.ICON_AdD, &p.ICON_AdE,
                                  &p.ICON_AdF, &p.ICON_AdG, &p.ICON_AdH, &p.ICON_AdI, &p.ICON_AdJ};
    for (int i = 0; i < 10; ++i)
        j[std::string("ICON_Ad") + static_cast<char>('A' + i)] = *icons[i];
    j["checkAdIcon"] = p.checkAdIcon;
    return j;
}

// Reads the table shared through the reader's class, not one belonging to a given reader, so it
// shows whatever rows are there at the moment of the call. Starting from array() makes an empty
// table appear as [] instead of null.
ordered_json OrderTable()
{
    ordered_json rows = ordered_json::array();
    for (const AdOrderData& row : ReaderXMLController::adorderhandler.instance.ad_list)
        rows.push_back(
            {{"AdOrder", row.AdOrder}, {"AdOrderName", row.AdOrderName}, {"AdNumber", row.AdNumber}});
    return rows;
}

} // namespace

// Call it as soon as a stage has been applied. The result holds copies and its log is empty; the
// caller fills that in once the next stage begins or the run ends.
StageSnapshot SnapshotStage(const ReaderXMLController& reader)
{
    ordered_json j;
    j["stage"] = ToString(reader.type_xml);
    j["source"] = reader.xmlpath;
    j["properties"] = Properties(reader);
    j["orderTable"] = OrderTable();
    j["Iconlist"] = reader.Iconlist;
    j["FullInst_list"] = reader.FullInst_list;
    // Without the replace handler, dump throws on invalid UTF-8. Replacing the bad bytes also
    // keeps this text parseable for the report.
    return {j.dump(-1, ' ', false, ordered_json::error_handler_t::replace), {}};
}

std::string StageChainReportJson(const std::vector<std::string>& startLog,
                              const std::vector<StageSnapshot>& stages, const StageChainOutcome& outcome)
{
    ordered_json report;
    report["startLog"] = startLog;
    report["stages"] = ordered_json::array();
    for (const StageSnapshot& stage : stages)
    {
        // This parse throws on malformed text, so json must come from SnapshotStage. The log is
        // added afterwards and therefore comes last in the stage's object.
        ordered_json entry = ordered_json::parse(stage.json);
        entry["log"] = stage.log;
        report["stages"].push_back(std::move(entry));
    }
    // A list of pairs that each begin with a string becomes a JSON object, not an array of arrays.
    report["outcome"] = {{"stage", outcome.stage},
                         {"is_ParsingDone", outcome.parsingDone},
                         {"dispatcherCreated", outcome.dispatcherCreated},
                         {"asIntended", outcome.asIntended}};
    // Document text is UTF-8 already; replace rather than fail should a byte slip through.
    return report.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

} // namespace adconfig
