#pragma once
#include <cstdio>
#include <filesystem>
#include <iosfwd>
#include <memory>

#include "engine/services/Analytics.h"

namespace engine {

// Appends one JSON object per report to `analytics.jsonl` in the save
// directory, flushed line by line:
//   {"event":"level_started","label":"Level_1"}
//   {"event":"level_finished","completed":true,"score":0.0,"label":"Level_1"}
// A failure to open or write the file is reported once on the error stream
// (which must outlive the object); the report is lost, the game goes on.
class FileAnalytics : public Analytics {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    FileAnalytics(std::filesystem::path directory, std::ostream& errors);
    explicit FileAnalytics(std::filesystem::path directory);

    const std::filesystem::path& FilePath() const { return _path; }

protected:
    void SendLevelStarted(const std::string& label) override;
    void SendLevelFinished(bool completed, float score, const std::string& label) override;

private:
    void Append(const std::string& line);
    void ReportFailure(const std::string& what);

    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::filesystem::path _path;
    std::ostream* _errors;
    std::unique_ptr<std::FILE, CloseFile> _file;
    bool _failureReported = false;
};

}  // namespace engine
