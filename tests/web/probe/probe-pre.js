// The probe's settings, written where the program looks for them before main: short
// time-outs, so the tests of a silent server end in seconds, and bodies up to 64 KiB.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdirTree('/probe/settings');
  FS.writeFile('/probe/settings/ServicesSetting.json', JSON.stringify({
    aesKey: 'h4ne8rcy2vd6ja5u', aesIV: 't7wz3mxe5rq0lc8g', httpConnectTimeoutSeconds: 2, httpTimeoutSeconds: 2,
    httpMaxBodyBytes: 65536, extraCaFile: '',
  }));
});
