// Included before the unit suites' wasm runs under node: hands GoogleTest's sharding variables
// from node's environment to the program's, which Emscripten otherwise fills with its own
// defaults. The browser build's suites are cut into shards that ctest runs side by side.
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  for (const name of ['GTEST_TOTAL_SHARDS', 'GTEST_SHARD_INDEX']) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  }
}]);
