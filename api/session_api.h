#pragma once
// The one entry point for a front end that is not the window (the web page, through its
// JavaScript binding): the document and its commands behind plain calls that take texts and
// numbers and answer in JSON (api/json_views.h), so that a binding passes nothing else. Every
// call forwards to a session command; nothing here decides what the window would decide
// differently.
//
// Stages are numbered from 1, the first in the flow direction, as the session numbers them; the
// sheets' grids (gridJson) hold them in the window's order, the last stage in grid column 4 and
// stage k in column columns - k, the heading row naming each.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "session/document.h"
#include "session/sweep_command.h"

namespace offdesign {

// A file for the front end to hand to its user (a download): its name and bytes, or why there is
// none (the outcome's message).
struct FileForUser {
    std::string outcome;  // outcomeJson
    std::string name;     // UTF-8
    std::string bytes;
};

// The characteristics' dialog: the G/G0 range, the n and Pk ranges when they vary, what the
// modes hold, the method.
struct SweepRequest {
    ModeRange flow{0.3, 1.2, 0.1};
    bool speedVaries = false;
    ModeRange speed;
    bool exitPressureVaries = false;
    ModeRange exitPressure;
    bool holdExit = false;  // false: the steam before the group is held, ik found
    bool exact = false;
};

class SessionApi {
  public:
    explicit SessionApi(char decimalSeparator = ',');
    ~SessionApi();
    SessionApi(const SessionApi&) = delete;
    SessionApi& operator=(const SessionApi&) = delete;

    const Document& document() const { return document_; }

    // ---- what the pages show ---------------------------------------------------------------
    // {"title", "modified", "undo", "redo", "decimal", "fields": [{"key", "caption", "symbol",
    // "unit", "hint", "box": "header" | "flow", "row", "column", "span", "labelled", "text"}],
    // "stage_count", "input": grid, "main": grid, "additional": grid, "results": {"state": "none" |
    // "current" | "stale" | "failed", "notice", "looks": ["plain" | "stale" | "this_run" |
    // "earlier_run" of stage 1, 2, ...], "main_notes": [{"stage", "row", "note"}],
    // "additional_notes", "warnings", "diagrams"}, "sweep": {"present", "current", "running"},
    // "diagnosis":
    // {"present", "current"}}.
    std::string view() const;

    // ---- the input -------------------------------------------------------------------------
    // {"refusal": null | "...", "text": "..."}; an unknown key changes nothing and is refused.
    // The text is the field's whole new text: each is a step of the history of its own.
    std::string setField(std::string_view key, std::string text);
    // A stage cell (row 1..20); other positions are ignored.
    void setStageCell(int stage, int row, std::string text);
    // A block copied from a spreadsheet (cells between tabs, rows between line ends) into the
    // stage table from the cell given to the right (towards stage 1, as the sheet runs) and
    // down, within the stages shown and the twenty rows, as one step of the history; returns how
    // many cells it wrote.
    int pasteStageBlock(int stage, int row, std::string_view block);
    // Empties the cells of the stages and rows given (inclusive), as one step.
    void clearStageCells(int fromStage, int toStage, int fromRow, int toRow);
    // Takes back the last step of the input's history, or does it again; false when there is
    // none. The view names them ("undo", "redo": empty when there is none).
    bool undo();
    bool redo();
    std::string loadExample(int number);  // outcomeJson
    std::string openInputFile(std::string_view bytes, std::string_view name);
    std::string importDetailedFile(std::string_view bytes, std::string_view name = {});
    // The input data file under the file's own name (or "Без имени" when it has none) with
    // ".iqx"; the document then matches it.
    FileForUser saveInputFile();

    // ---- the calculation --------------------------------------------------------------------
    std::string calculate();  // outcomeJson
    // The last calculation as `offdesign-cli calc --format json` writes it (calculationJson).
    std::string calculationJson() const;
    // The results file (*.rqx) and the three sheets' CSV files, refused for results that do not
    // belong to the input as it stands. `sheet` is "input", "main" or "additional".
    FileForUser resultsFile() const;
    FileForUser sheetCsv(std::string_view sheet) const;
    // The cells of a block of "input", "main" or "additional" (grid positions, inclusive) as
    // the window copies them for a spreadsheet (tabSeparatedBlock); empty for another sheet.
    std::string copyBlock(std::string_view sheet, int firstColumn, int lastColumn, int firstRow,
                          int lastRow) const;
    // The diagrams of the last calculation: {"notice" (empty when current), "charts":
    // diagramsJson, "pictures": {"hs", "stages", "triangles": [stage 1, ...]} as SVG documents};
    // null when there is none.
    std::string diagrams() const;

    // ---- the characteristics ----------------------------------------------------------------
    // Makes the sweep's job and calculates its base mode; the modes then run one step() at a time
    // so that the caller can attend to its events between them, until finishSweep() (or a cancel:
    // finishSweep() before the steps are done) hands the result to the document.
    // {"refusal": null | "...", "total": modes, "warnings": [...]}.
    std::string startSweep(const SweepRequest& request);
    // Runs the next mode: {"finished", "total", "done"}; nothing without a sweep under way.
    std::string stepSweep();
    bool sweepRunning() const { return steps_ != nullptr; }
    // outcomeJson of acceptSweep; refused without a sweep under way.
    std::string finishSweep();
    // {"present", "current", "notice", "held": "inlet" | "exit", "charts": {"efficiency",
    // "power", "stage_efficiency", "swallowing"}, "table": grid, "failures", "pictures": the
    // four charts as SVG under the charts' keys}.
    std::string characteristics() const;
    FileForUser sweepCsv() const;

    // ---- the flow-path diagnostics -----------------------------------------------------------
    // {"file", "modified", "headings": [...], "units": [the unit of each heading, "" for none],
    // "loads", "cells": [[text of each load] of each heading]}.
    std::string measurements() const;
    void setMeasurementCell(std::string_view heading, int load, std::string text);
    // A block into the grid of headings (rows) and loads (columns) from the given cell.
    int pasteMeasurementBlock(int headingIndex, int load, std::string_view block);
    std::string openMeasurementFile(std::string_view bytes, std::string_view name);
    FileForUser saveMeasurementFile();
    // Fits the areas (on the caller's thread); `progress` hears the fit's steps and runs.
    std::string diagnose(double pressureSigmaPercent, double enthalpySigma, bool exact,
                         const std::function<void(int step, int runs)>& progress = {});
    // {"present", "current", "notice", "error", "overview", "summary", "stages": grid,
    // "loads": grid, "exit": grid, "areas": areaChangeJson, "pressures": lineChartJson,
    // "pictures": {"areas", "pressures"} as SVG, "warnings"}.
    std::string diagnosis() const;
    FileForUser diagnosisCsv() const;

  private:
    Document document_;
    CommandOutcome lastCalculation_;
    std::optional<SweepJob> sweepJob_;
    std::unique_ptr<SweepSteps> steps_;
};

}  // namespace offdesign
