// How a state asks the download engine for something, and how the answer finds its way back.
#pragma once

#include <string>

#include "engine/states/state.h"
#include "engine/version_map.h"

// A request carries the id of its state, never a pointer to it: an answer that comes after the state was replaced is
// dropped.

// These two answer through State::OnResponse before they return.
void RequestFromDirectory(const State& state, const std::string& path);
void RequestFromCdn(const State& state, const std::string& path);

// Answers through State::OnProbe before it returns. False, without an answer, when no content server is known.
bool ProbeCdn(const State& state, const std::string& path);

// Answers through State::OnFileDone and State::OnSpeedSample.
void QueueFile(const State& state, const std::string& request_path, const std::string& local_path,
               const VersionEntry& content);
