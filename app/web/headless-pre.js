// The headless runner under node: the machine's environment as the program's, and, as the
// native runner finds its data beside its own folder, share/warrior/ beside this script's
// folder or one of its three parents unless WARRIOR_DATA_DIR says otherwise.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var fs = require('fs'), path = require('path');
  for (var name in process.env) ENV[name] = process.env[name];
  if (!ENV['WARRIOR_DATA_DIR']) {
    var dir = __dirname;
    for (var up = 0; up < 4; ++up, dir = path.dirname(dir)) {
      var data = path.join(dir, 'share', 'warrior');
      if (fs.existsSync(path.join(data, 'levels'))) { ENV['WARRIOR_DATA_DIR'] = data; break; }
    }
  }
});
