// Before the program starts: the data folder it reads (the preloaded package), and the page's
// address options as its arguments (?level=2&phone=1).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['WARRIOR_DATA_DIR'] = '/game';
});
if (typeof location !== 'undefined') {
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, name) { args.push(name, value); });
  Module['arguments'] = args;
}
